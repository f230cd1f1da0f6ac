#include "game/bosses/CloseGateBoss.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTraits.h"
#include "game/player/Player.h"

namespace game {

void CloseGateBoss::OnTriggerEnter(engine::Collider& other) {
    if (other.GameObject().GetComponent<Player>()) close = true;
}

void CloseGateBoss::Update() {
    // The step is per frame, but a paused game (time scale 0) holds the gate where it is.
    if (!close || !TheGate || Time().deltaTime <= 0) return;
    Transform& gate = TheGate->GetTransform();
    Vector2 at = Vector2::MoveTowards(gate.Position().XY(), GetTransform().Position().XY(), stepPerFrame);
    gate.SetPosition(Vector3(at.x, at.y, 0));
}

void CloseGateBoss::Describe(Describer& d) { d.Field("TheGate", TheGate); }

}  // namespace game
