/*
 * Lets a content field name a reward list by its path: reading loads or finds the shared list, and
 * writing gives its path back.
 */
#include "game/rewards/RewardsDatabaseField.h"

#include "engine/reflect/ReadContext.h"
#include "engine/scene/Runtime.h"
#include <nlohmann/json.hpp>

namespace engine {

void FieldTraits<const game::RewardsDatabase*>::Read(const nlohmann::json& j, const game::RewardsDatabase*& v,
                                                     ReadContext& c) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    c.Expect(j, j.is_string(), "the content path of a reward list");
    auto db = game::RewardsDatabase::Load(c.runtime, j.get_ref<const std::string&>());
    if (!db) c.Fail(db.Error());
    v = db.ValueOr(nullptr);
}

nlohmann::json FieldTraits<const game::RewardsDatabase*>::Write(const game::RewardsDatabase* const& v) {
    // A list made in code has no path to name, so it is written as null.
    if (!v || v->path.empty()) return nullptr;
    return v->path;
}

}  // namespace engine
