/*
 * Answers an Animator trigger with tweens: LateUpdate starts the exit once per showing, and
 * OnEnable arms it again and puts back the alpha and scale.
 */
#include "game/ui/PlayOutOnTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

void PlayOutOnTrigger::Awake() {
    // Taken once, before a fade can run, so that OnEnable restores the authored alpha and not a
    // faded one.
    if (shade) shadeAlpha = shade->color.a;
}

void PlayOutOnTrigger::OnEnable() {
    played = false;
    if (shade) shade->color.a = shadeAlpha;
    if (panel) panel->GetTransform().SetLocalScale({1, 1, 1});
}

void PlayOutOnTrigger::LateUpdate() {
    // A trigger that stays set for several frames would otherwise start the tweens again in each
    // of them.
    if (played) return;
    auto* animator = GameObject().GetComponent<engine::Animator>();
    if (!animator || !animator->IsTriggerSet(trigger)) return;
    played = true;
    if (engine::Image* image = shade) {
        engine::Tween::Fade(
            GameObject(), [image] { return image->color; }, [image](Color c) { image->color = c; }, 0, duration);
    }
    if (panel) engine::Tween::Scale(panel->GetTransform(), 0.0f, duration).SetEase(engine::Ease::InBack);
}

void PlayOutOnTrigger::Describe(Describer& d) {
    d.Field("trigger", trigger).Field("shade", shade).Field("panel", panel).Field("duration", duration);
}

}  // namespace game
