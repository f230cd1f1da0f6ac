#pragma once
#include <array>

namespace game {

/// The phase of the level being played; only the game manager writes it.
enum class GameState : int { Menu = 0, Playing = 1, Dead = 2, Finish = 3 };

/// What a game over that leaves no life does to the stored progress.
enum class ZeroLivesAction : int { ResetHighestWorlds = 0, ResetAllWorlds = 1 };

}  // namespace game

namespace engine {
template <class E> struct EnumNames;
template <> struct EnumNames<game::GameState> {
    static constexpr std::array<const char*, 4> names = {"Menu", "Playing", "Dead", "Finish"};
};
template <> struct EnumNames<game::ZeroLivesAction> {
    static constexpr std::array<const char*, 2> names = {"ResetHighestWorlds", "ResetAllWorlds"};
};
}  // namespace engine
