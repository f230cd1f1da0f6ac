/*
 * Turns two health numbers into the x scale of a bar, using a ratio function that the player's bar
 * shares.
 */
#include "game/enemies/HealthBarEnemy.h"

#include "engine/reflect/FieldTraits.h"

namespace game {

// 3 of 4 gives 0.75; the test keeps a zero maximum from dividing.
float HealthRatio(float current, float max) { return max > 0 ? current / max : 0; }

void HealthBarEnemy::Update() {
    if (forceGroundSprite) forceGroundSprite->GetTransform().SetLocalScale(Vector3(HealthRatio(currentHealth, maxHealth), 1, 1));
}

void HealthBarEnemy::Describe(Describer& d) {
    d.Field("forceGroundSprite", forceGroundSprite).Field("maxHealth", maxHealth).Field("currentHealth", currentHealth);
}

}  // namespace game
