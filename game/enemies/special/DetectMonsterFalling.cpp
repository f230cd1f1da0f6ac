/*
 * Releases a hanging body when something tagged Player enters. Only the kinematic flag is cleared
 * here; MonsterIV::Update() notices the change and rebuilds its spring.
 */
#include "game/enemies/special/DetectMonsterFalling.h"

#include "engine/audio/AudioClipField.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/SoundManager.h"

namespace game {

void DetectMonsterFalling::OnTriggerEnter(engine::Collider& other) {
    if (!other.GameObject().CompareTag("Player")) return;
    SoundManager::PlaySfx(soundShowUp);
    if (monsterIV) monsterIV->SetKinematic(false);
}

void DetectMonsterFalling::Describe(Describer& d) { d.Field("monsterIV", monsterIV).Field("soundShowUp", soundShowUp); }

}  // namespace game
