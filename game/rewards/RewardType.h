#pragma once
// What a day of the reward calendar pays: one of the three stored currencies.
#include <array>

namespace game {

enum class RewardType { Metals = 0, Coins = 1, Gems = 2 };

}  // namespace game

namespace engine {
template <class E> struct EnumNames;
template <> struct EnumNames<game::RewardType> {
    static constexpr std::array<const char*, 3> names{"Metals", "Coins", "Gems"};
};
}  // namespace engine
