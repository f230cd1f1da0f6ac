#pragma once
// The wheel's turning direction and the lamps' flashing modes.
#include <array>

namespace game {

enum class SpinDir { Counter = 0, ClockWise = 1 };
enum class LampsFlash { Random = 0, All = 1, Sequence = 2, NoneEnabled = 3, NoneDisabled = 4 };

}  // namespace game

namespace engine {
template <class E> struct EnumNames;
template <> struct EnumNames<game::SpinDir> {
    static constexpr std::array<const char*, 2> names{"Counter", "ClockWise"};
};
template <> struct EnumNames<game::LampsFlash> {
    static constexpr std::array<const char*, 5> names{"Random", "All", "Sequence", "NoneEnabled", "NoneDisabled"};
};
}  // namespace engine
