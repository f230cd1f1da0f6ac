/*
 * Looks the player up once and then stretches the bar to the player's health in each update; with
 * no player found, the bar keeps its scale.
 */
#include "game/enemies/HealthBar.h"

#include "engine/reflect/FieldTraits.h"
#include "game/enemies/HealthBarEnemy.h"
#include "game/player/Player.h"

namespace game {

void HealthBar::Start() { player = FindObjectOfType<game::Player>(); }

void HealthBar::Update() {
    if (!player || !forceGroundSprite) return;
    // Health 50 of 100 gives the scale 0.5.
    float ratio = HealthRatio(float(player->Health), float(player->maxHealth));
    forceGroundSprite->GetTransform().SetLocalScale(Vector3(ratio, 1, 1));
}

void HealthBar::Describe(Describer& d) { d.Field("forceGroundSprite", forceGroundSprite); }

}  // namespace game
