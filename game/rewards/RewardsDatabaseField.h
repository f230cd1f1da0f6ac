#pragma once
// A reward list field in content: the content path of its file ("rewards/daily.json").
#include "engine/reflect/FieldTraits.h"
#include "game/rewards/RewardsDatabase.h"

namespace engine {

template <> struct FieldTraits<const game::RewardsDatabase*> {
    static const char* Name() { return "reward list"; }
    static void Read(const nlohmann::json& j, const game::RewardsDatabase*& v, ReadContext& c);
    static nlohmann::json Write(const game::RewardsDatabase* const& v);
};

}  // namespace engine
