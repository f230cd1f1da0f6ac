#include "game/level/SpawnItem.h"

#include "engine/physics/Body.h"
#include "engine/reflect/FieldTraits.h"

namespace game {

void SpawnItem::Start() {
    rig = GetComponent<engine::Body>();
    engine::Random& random = GetRuntime().random;
    if (rig) {
        // Drawn one by one: the order of a call's arguments differs between compilers. Vertical first.
        float up = random.Range(minForce.y, maxForce.y);
        float side = random.Range(minForce.x, maxForce.x);
        rig->SetVelocity(Vector2(side, up));
    }
    GameObject().Destroy(timeToLive);
}

void SpawnItem::Describe(Describer& d) {
    d.Field("timeToLive", timeToLive).Field("minForce", minForce).Field("maxForce", maxForce);
}

}  // namespace game
