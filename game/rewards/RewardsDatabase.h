#pragma once
// The reward calendar's list, in calendar order, read from a content file of its own:
//   {"rewards": [{"type": "Coins", "amount": 100}, {"type": "Metals", "amount": 5}, ...]}
// The panel shows entries 0 to 6, so a list of fewer than 7 is refused when the file loads.
#include "engine/core/Result.h"
#include "game/rewards/Reward.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

class RewardsDatabase {
public:
    static constexpr int CalendarDays = 7;
    /// Longest list accepted (a calendar of a year is plenty).
    static constexpr size_t MaxRewards = 366;

    std::vector<Reward> rewards;

    int rewardsCount() const { return static_cast<int>(rewards.size()); }
    /// The entry at `index`; outside the list it logs the fault and returns an empty coin reward.
    Reward GetReward(int index) const;

    /// Reads a list from JSON, or "file: /pointer: what".
    static engine::Result<RewardsDatabase> FromJson(const nlohmann::json& j, const std::string& file);
    /// The list of a content file, read once per run and path (kept in the run's context), or the fault.
    static engine::Result<const RewardsDatabase*> Load(engine::Runtime& runtime, std::string_view path);

    /// The content path it was read from ("" for lists made in code).
    std::string path;
};

}  // namespace game
