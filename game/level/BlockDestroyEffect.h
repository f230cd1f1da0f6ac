#pragma once
// One flying piece of a broken block: launched at a random velocity with a spin, its collider off for
// delayToCollision seconds so it first flies clear of the block, then fading out after timeToLive and
// destroyed once almost transparent. Expected on the piece: a Body (dynamic), a BoxCollider2D and a
// SpriteRenderer.
#include "game/common/EngineTypes.h"

namespace engine {
class Body;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BlockDestroyEffect : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    Vector2 forceMin;  ///< lower corner of the random launch velocity, units per second
    Vector2 forceMax;  ///< upper corner
    float timeToLive = 2;
    engine::Body* rig = nullptr;
    engine::BoxCollider2D* col = nullptr;
    engine::SpriteRenderer* rend = nullptr;
    Color color;
    float alpha = 1;
    float delayToCollision = 0.3f;

    /// Each faded frame takes the opacity this share of the way to transparent.
    static constexpr float kFadePerFrame = 0.05f;
    /// Below this opacity the piece is destroyed.
    static constexpr float kGoneAlpha = 0.05f;

private:
    /// One frame of a counter-clockwise torque, in newton-metres, on the piece.
    void Spin(float torque);
};

}  // namespace game
