/*
 * Keeps a roped monster's body, spring and drawn line in step as it hangs, drops, dies and is
 * reset. The drop comes from outside, by clearing the kinematic flag; Update() watches for that
 * change and rebuilds the spring once. Dead() switches the colliders, the spring and the line off,
 * and the respawn switches them on again.
 */
#include "game/enemies/special/MonsterIV.h"

#include "engine/audio/AudioClipField.h"
#include "engine/physics/Body.h"
#include "engine/physics/SpringJoint.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyAI.h"

namespace game {

void MonsterIV::Start() {
    springJoint = GetComponent<engine::SpringJoint>();
    rig = GetComponent<engine::Body>();
    oldPosition = GetTransform().Position();
    springMadeHanging = rig && rig->IsKinematic();
    UpdateLine();
}

void MonsterIV::Update() {
    // A spring's stiffness is worked out from the masses when it is made, and a kinematic body has none.
    if (springMadeHanging && rig && !rig->IsKinematic()) {
        // Cleared first, so this runs once per drop, even when the spring is disabled and left
        // alone.
        springMadeHanging = false;
        if (springJoint && springJoint->Enabled()) springJoint->Rebuild();
    }
    UpdateLine();
}

void MonsterIV::UpdateLine() {
    // Without a linePoint both ends coincide and the rope has no length.
    line.points[0] = linePoint ? linePoint->GetTransform().Position() : GetTransform().Position();
    line.points[1] = GetTransform().Position();
}

void MonsterIV::TakeDamage(float, Vector2, SceneObject*, Vector2) { Dead(); }

void MonsterIV::Dead() {
    SoundManager::PlaySfx(soundDead);
    if (GameManager::Instance) GameManager::Instance->AddPoint(scoreRewarded);
    GetScene().Spawn(deadFx, GetTransform().Position(), 0);
    SetBoxAndCircleCollidersEnabled(GameObject(), false);
    // A monster killed while it hung turns dynamic below; Update() then finds the spring disabled
    // and does not rebuild it.
    if (springJoint) springJoint->SetEnabled(false);
    line.visible = false;
    if (rig) {
        // Still hanging kinematic, it would float where it was struck: it is cut loose either way.
        rig->SetKinematic(false);
        // Any fall or swing speed is dropped so that it does not add to the hop.
        rig->SetVelocity(Vector2(0, 0));
        rig->AddForce(kDeadHop, engine::ForceMode::Force);
    }
}

void MonsterIV::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
    GetTransform().SetPosition(oldPosition);
    GetTransform().SetRotation(0);
    GameObject().SetActive(true);
    SetBoxAndCircleCollidersEnabled(GameObject(), true);
    if (rig) {
        rig->SetKinematic(true);
        rig->SetVelocity(Vector2(0, 0));
        rig->SetAngularVelocity(0);
    }
    if (springJoint) springJoint->SetEnabled(true);
    // The body is kinematic again, so the next drop must rebuild the spring, also for a monster
    // that had dropped before.
    springMadeHanging = true;
    line.visible = true;
    UpdateLine();
}

void MonsterIV::Describe(Describer& d) {
    d.Field("soundDead", soundDead)
        .Field("deadFx", deadFx)
        .Field("scoreRewarded", scoreRewarded)
        .Field("linePoint", linePoint)
        .Method("Dead", &MonsterIV::Dead);
}

}  // namespace game
