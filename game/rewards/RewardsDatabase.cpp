/*
 * Turns the JSON of a content file into a checked list of calendar rewards and hands entries out
 * by index. Load looks the path up in a map kept in the runtime's context and, on a miss, reads
 * the JSON and gives it to FromJson, which accepts the whole list or fails at the first fault.
 * Only a list that passed is kept, so a path that failed is read again on the next call.
 */
#include "game/rewards/RewardsDatabase.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace game {

Reward RewardsDatabase::GetReward(int index) const {
    if (index < 0 || index >= rewardsCount()) {
        engine::Log::Error("{}: no reward {} (the list has {})", path.empty() ? std::string("rewards") : path, index,
                           rewards.size());
        return {RewardType::Coins, 0};
    }
    return rewards[static_cast<size_t>(index)];
}

engine::Result<RewardsDatabase> RewardsDatabase::FromJson(const nlohmann::json& j, const std::string& file) {
    // Messages carry the file and the JSON position, as in "rewards/daily.json: /rewards/2/type:
    // ...".
    auto fail = [&](const std::string& at, const std::string& what) { return engine::Failure{file + ": " + at + ": " + what}; };
    if (!j.is_object()) return fail("/", "expected an object with a \"rewards\" list");
    auto list = j.find("rewards");
    if (list == j.end() || !list->is_array()) return fail("/rewards", "expected a list of rewards");
    if (list->size() > MaxRewards) return fail("/rewards", fmt::format("more than {} rewards", MaxRewards));
    RewardsDatabase db;
    db.path = file;
    const auto& names = engine::EnumNames<RewardType>::names;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        std::string at = "/rewards/" + std::to_string(i);
        if (!e.is_object()) return fail(at, "expected {\"type\": ..., \"amount\": ...}");
        // Refusing unknown keys reports a misspelt one under its own name, before the checks below
        // would call the real key missing.
        for (const auto& [key, value] : e.items())
            if (key != "type" && key != "amount") return fail(at + "/" + key, "unknown key (known: type, amount)");
        Reward r;
        auto type = e.find("type");
        if (type == e.end() || !type->is_string()) return fail(at + "/type", "expected Metals, Coins or Gems");
        bool known = false;
        for (size_t n = 0; n < names.size(); ++n)
            if (type->get_ref<const std::string&>() == names[n]) {
                // The position in names is the enum value: "Gems" at 2 becomes RewardType::Gems.
                // The names must therefore stay in enum order, without gaps.
                r.Type = static_cast<RewardType>(n);
                known = true;
            }
        if (!known) return fail(at + "/type", "unknown reward type " + type->dump() + " (known: Metals, Coins, Gems)");
        auto amount = e.find("amount");
        // The type is tested before get is called, and 5.0 is refused because JSON reads it as a
        // float. The upper limit keeps the value within an int.
        if (amount == e.end() || !amount->is_number_integer() || amount->get<long long>() < 0 ||
            amount->get<long long>() > 1000000)
            return fail(at + "/amount", "expected a whole number from 0 to 1000000");
        r.Amount = amount->get<int>();
        db.rewards.push_back(r);
    }
    if (db.rewards.size() < CalendarDays)
        return fail("/rewards", fmt::format("{} rewards; the calendar shows {} days and needs at least that many",
                                            db.rewards.size(), CalendarDays));
    return db;
}

namespace {
struct LoadedRewards {
    // Each list is held by pointer, so its address stays the same when other paths are added.
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, std::unique_ptr<RewardsDatabase>, std::less<>> byPath;
};
}  // namespace

engine::Result<const RewardsDatabase*> RewardsDatabase::Load(engine::Runtime& runtime, std::string_view path) {
    auto& loaded = runtime.Ctx().Get<LoadedRewards>().byPath;
    if (auto it = loaded.find(path); it != loaded.end()) return static_cast<const RewardsDatabase*>(it->second.get());
    auto j = runtime.content.ReadJson(path);
    if (!j) return engine::Failure{j.Error()};
    auto db = FromJson(j.Value(), std::string(path));
    if (!db) return engine::Failure{db.Error()};
    auto& kept = loaded[std::string(path)] = std::make_unique<RewardsDatabase>(std::move(db).Value());
    return static_cast<const RewardsDatabase*>(kept.get());
}

}  // namespace game
