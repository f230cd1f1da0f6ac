#pragma once
// The in-level gift: a shaking box that shows itself while a rewarded advertisement is ready. Tapping it
// (mouse or touch) or running into it plays a rewarded advertisement with a random prize, then the gift
// goes away. Needs a box collider (a trigger) and a sprite renderer on its own object.
#include "engine/tween/TweenHandle.h"
#include "game/common/EngineTypes.h"

namespace game {

class NonGUIRewardedVideoAds : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(Describer& d) override;

    /// A pointer went down on the gift.
    void OnPointerDown();

private:
    Sequence GiftCo();
    void ShowGift(bool shown);
    bool Visible() const;
    bool UnderPointer(Vector2 screen) const;
    engine::TweenHandle shake;
    bool running = false;  // the gift sequence has begun
};

}  // namespace game
