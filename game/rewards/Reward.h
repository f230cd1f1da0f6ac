#pragma once
// One day of the reward calendar: a currency and how much of it.
#include "game/rewards/RewardType.h"

namespace game {

struct Reward {
    RewardType Type = RewardType::Coins;
    int Amount = 0;
};

}  // namespace game
