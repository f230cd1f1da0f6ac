/*
 * Blinks a sprite by queuing alpha tweens in a TweenSeq. Show builds and starts the sequence, each
 * step's completion callback lets the next begin, and tS doubles as the busy flag that makes Show
 * ignore calls during a blink.
 */
#include "game/rewards/ArrowBeviour.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rewards/SimpleTween.h"

namespace game {

void ArrowBeviour::Awake() {
    if (!sR) sR = GetComponent<engine::SpriteRenderer>();
    SetAlpha(0);
}

void ArrowBeviour::OnDestroy() { tS.reset(); }

void ArrowBeviour::SetAlpha(float a) {
    if (sR) sR->color = {1, 1, 1, a};
}

void ArrowBeviour::Show(int count, float delay) {
    if (!showArrow || !Enabled() || !GameObject().ActiveInHierarchy() || IsBlinking()) return;
    SetAlpha(0);
    tS = std::make_unique<TweenSeq>();
    SceneObject& self = GameObject();
    // Two steps per blink, and the delay applies to each one: with delay 0.1 and the default
    // times, a blink lasts 0.1 + 0.25 + 0.8 + 0.25 = 1.4 seconds.
    for (int i = 0; i < count; ++i) {
        tS->Add([this, &self, delay](TweenSeq::Completion done) {
            SimpleTween::Value(self, 0, 1, fadeTime).SetDelay(delay).SetEase(ease)
                .SetOnUpdate([this](float a) { SetAlpha(a); }).AddCompleteCallBack(done);
        });
        tS->Add([this, &self](TweenSeq::Completion done) {
            SimpleTween::Value(self, 1, 0, fadeTime).SetDelay(stayTime).SetEase(ease)
                .SetOnUpdate([this](float a) { SetAlpha(a); }).AddCompleteCallBack(done);
        });
    }
    tS->OnComplete([this] { SetAlpha(0); });
    tS->Start();
}

void ArrowBeviour::CancelTween() {
    if (tS) tS->Break();
    tS.reset();
    // The tweens run on the object, apart from the sequence, so they are cancelled separately;
    // alpha is cleared last.
    SimpleTween::Cancel(GameObject(), false);
    SetAlpha(0);
}

void ArrowBeviour::Describe(Describer& d) {
    d.Field("showArrow", showArrow)
        .Field("ease", ease)
        .Field("fadeTime", fadeTime)
        .Field("stayTime", stayTime)
        .Field("sR", sR);
}

}  // namespace game
