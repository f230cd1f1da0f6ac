#pragma once
// The blinking hint arrow that points at the spin button: Show(count, delay) fades it in and out `count`
// times (in after `delay`, out after `stayTime`), ending transparent; one blinking at a time.
#include "game/common/EngineTypes.h"
#include "game/rewards/EaseAnim.h"
#include "game/rewards/TweenSeq.h"

#include <memory>

namespace engine {
class SpriteRenderer;
}

namespace game {

class ArrowBeviour : public Component {
public:
    bool showArrow = true;
    EaseAnim ease = EaseAnim::EaseInElastic;
    float fadeTime = 0.25f;
    float stayTime = 0.8f;
    engine::SpriteRenderer* sR = nullptr;
    std::unique_ptr<TweenSeq> tS;

    void Awake() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    void Show(int count, float delay);
    void CancelTween();
    bool IsBlinking() const { return tS && !tS->IsComplete(); }

private:
    void SetAlpha(float a);
};

}  // namespace game
