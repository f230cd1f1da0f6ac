#include "game/level/SpawnItem.h"

#include "engine/physics/Body.h"
#include "engine/reflect/FieldTraits.h"

namespace game {

void SpawnItem::Start() {
    rig = GetComponent<engine::Body>();
    engine::Random& random = GetRuntime().random;
    if (rig) rig->SetVelocity(Vector2(random.Range(minForce.x, maxForce.x), random.Range(minForce.y, maxForce.y)));
    GameObject().Destroy(timeToLive);
}

void SpawnItem::Describe(Describer& d) {
    d.Field("timeToLive", timeToLive).Field("minForce", minForce).Field("maxForce", maxForce);
}

}  // namespace game
