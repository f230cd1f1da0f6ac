#include "game/rewards/RewardsDatabaseField.h"

#include "engine/reflect/ReadContext.h"
#include "engine/scene/Runtime.h"

namespace engine {

void FieldTraits<const game::RewardsDatabase*>::Read(const nlohmann::json& j, const game::RewardsDatabase*& v,
                                                     ReadContext& c) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    c.Expect(j, j.is_string(), "the content path of a reward list");
    std::string error;
    const game::RewardsDatabase* db = game::RewardsDatabase::Load(c.runtime.content, j.get_ref<const std::string&>(), error);
    if (!db) c.Fail(error);
    v = db;
}

nlohmann::json FieldTraits<const game::RewardsDatabase*>::Write(const game::RewardsDatabase* const& v) {
    if (!v || v->path.empty()) return nullptr;
    return v->path;
}

}  // namespace engine
