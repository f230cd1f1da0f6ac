/*
 * Simulates and draws a burst of coins. Play appends coins, so a second call adds to those still
 * in flight; Update ages, moves and removes them, and Draw renders them. Positions are fractions
 * of the frame while speeds are in frame units, so Update divides by the size Draw last recorded.
 */
#include "game/rewards/CoinShower.h"

#include "engine/core/Random.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace game {

void CoinShower::Play() {
    auto& random = GetRuntime().random;
    for (int i = 0; i < burstCount; ++i) {
        Coin c{};
        if (fromCentre) {
            float angle = random.Range(0.0f, 6.2831853f);
            float v = speed * random.Range(0.4f, 1.0f);
            // Coins leave the centre in a random direction, with half of speed added upwards to
            // make the burst rise first.
            c = {0.5f, 0.5f, std::cos(angle) * v, std::sin(angle) * v + speed * 0.5f, 0, random.Range(-360.0f, 360.0f)};
        } else {
            // Coins start at or up to 0.3 of a frame above the top edge. A negative age staggers
            // them: one at -0.4 waits 0.4 seconds before it moves or is drawn.
            c = {random.Range(0.0f, 1.0f), random.Range(1.0f, 1.3f), random.Range(-0.3f, 0.3f) * speed,
                 -random.Range(0.0f, 0.5f) * speed, random.Range(-0.4f, 0.0f), random.Range(-360.0f, 360.0f)};
        }
        coins.push_back(c);
    }
}

void CoinShower::Update() {
    if (coins.empty()) return;
    float dt = GetRuntime().clock.deltaTime;
    for (auto& c : coins) {
        c.age += dt;
        if (c.age < 0) continue;  // not thrown yet
        c.vy -= gravity * dt;
        c.x += c.vx * dt / frameWidth;
        c.y += c.vy * dt / frameHeight;
    }
    coins.erase(std::remove_if(coins.begin(), coins.end(), [this](const Coin& c) { return c.age >= lifetime; }),
                coins.end());
}

void CoinShower::Draw(engine::Renderer& renderer, const engine::UiFrame& frame) {
    // The floor of 1 keeps Update from dividing by zero when the frame is collapsed.
    frameWidth = std::max(1.0f, frame.rect.width);
    frameHeight = std::max(1.0f, frame.rect.height);
    engine::Color tint = DrawColor();
    for (const auto& c : coins) {
        if (c.age < 0) continue;
        // Opaque for the first 70% of the lifetime, then fading linearly: with lifetime 2, the
        // fade starts at 1.4 and is at half by 1.7.
        float fade = 1 - engine::math::Clamp01((c.age - lifetime * 0.7f) / (lifetime * 0.3f));
        engine::Color k{tint.r, tint.g, tint.b, tint.a * fade};
        // A spinning coin: its width follows the cosine of its turn.
        float turn = std::fabs(std::cos((c.spin * c.age) * 3.14159265f / 180));
        // Subtracting half the drawn size centres the coin on its position. At 360 degrees per
        // second it is edge-on after 0.25 seconds, where the minimum width of 2 keeps it visible.
        engine::Rect r{frame.rect.x + c.x * frame.rect.width - size * turn / 2, frame.rect.y + c.y * frame.rect.height - size / 2,
                       std::max(2.0f, size * turn), size};
        engine::Rect dst = frame.ToScreen(r);
        if (sprite)
            renderer.DrawTexture(sprite->texture, sprite->rect, dst, 0, {0.5f, 0.5f}, false, false, k);
        else
            renderer.FillRect(dst, k);
    }
}

void CoinShower::Describe(engine::Describer& d) {
    d.Field("sprite", sprite)
        .Field("color", color)
        .Field("burstCount", burstCount)
        .Field("lifetime", lifetime)
        .Field("size", size)
        .Field("gravity", gravity)
        .Field("speed", speed)
        .Field("fromCentre", fromCentre);
}

}  // namespace game
