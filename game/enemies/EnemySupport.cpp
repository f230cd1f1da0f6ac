/*
 * Helpers that keep no state of their own: a null template, game manager or animator makes the
 * call that needs it do nothing, so enemies and shots can leave such settings empty.
 */
#include "game/enemies/EnemySupport.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/GameManager.h"

#include <fmt/format.h>

namespace game {

SceneObject* SpawnCopy(Scene& scene, const Template* tmpl, Vector3 position, float rotation, const char* what) {
    if (!tmpl) return nullptr;
    std::string error;
    SceneObject* copy = engine::SceneLoader::Instantiate(scene, *tmpl, position, rotation, nullptr, error);
    if (!copy) Log::Error("cannot create the {}: {}", what, error);
    return copy;
}

void GivePoints(int points, Vector2 where) {
    // Without this test a target worth nothing would still show a "+0" text.
    if (points == 0) return;
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    gm->AddPoint(points);
    gm->ShowFloatingText(fmt::format("+{}", points), where, kPointsTextColor);
}

void SetBoxAndCircleCollidersEnabled(SceneObject& object, bool enabled) {
    // The loop does not stop at the first match, so an object with several boxes has them all
    // switched. Boxes come before circles whatever their order in the component list.
    for (const auto& c : object.Components())
        if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c.get())) box->SetEnabled(enabled);
    for (const auto& c : object.Components())
        if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(c.get())) circle->SetEnabled(enabled);
}

void SetNamedTrigger(engine::Animator* animator, const std::string& name) {
    if (animator && name != "n/a") animator->SetTrigger(name);
}

}  // namespace game
