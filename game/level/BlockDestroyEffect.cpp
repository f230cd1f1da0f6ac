#include "game/level/BlockDestroyEffect.h"

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BlockDestroyEffect::Start() {
    rig = GetComponent<engine::Body>();
    rend = GetComponent<engine::SpriteRenderer>();
    col = GetComponent<engine::BoxCollider2D>();
    if (col) col->SetEnabled(false);
    if (rend) color = rend->color;
    engine::Random& random = GetRuntime().random;
    if (rig) {
        // Drawn one by one: the order of a call's arguments differs between compilers. Vertical first.
        float up = random.Range(forceMin.y, forceMax.y);
        float side = random.Range(forceMin.x, forceMax.x);
        rig->SetVelocity(Vector2(side, up));
        Spin(static_cast<float>(random.Range(100, 1000)));
    }
}

void BlockDestroyEffect::Spin(float torque) {
    // With its only collider off the body has no shape, and a shapeless body turns as a point that no
    // torque can spin. Give it what one frame of the torque gives the piece's box instead.
    Rect box = col ? col->Bounds() : Rect{0, 0, 1, 1};
    float inertia = rig->Mass() * (box.width * box.width + box.height * box.height) / 12;
    if (inertia <= 0) return;
    float radiansPerSecond = torque * Time().deltaTime / inertia;
    rig->SetAngularVelocity(rig->AngularVelocity() + radiansPerSecond * math::Rad2Deg);
}

void BlockDestroyEffect::Update() {
    float dt = Time().deltaTime;
    timeToLive -= dt;
    delayToCollision -= dt;
    if (delayToCollision <= 0 && col && !col->Enabled()) col->SetEnabled(true);
    if (timeToLive > 0) return;

    alpha += (0 - alpha) * kFadePerFrame;
    color.a = alpha;
    if (rend) rend->color = color;
    if (alpha < kGoneAlpha) GameObject().Destroy();
}

void BlockDestroyEffect::Describe(Describer& d) {
    d.Field("forceMin", forceMin)
        .Field("forceMax", forceMax)
        .Field("timeToLive", timeToLive)
        .Field("delayToCollision", delayToCollision);
}

}  // namespace game
