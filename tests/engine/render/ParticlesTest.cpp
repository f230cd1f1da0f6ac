/*
 * Drives the emitter directly, without a scene, by calling Update() with fixed time steps and
 * reading back the particles it holds. Random numbers come from a source passed in at
 * construction, which makes runs repeatable. The drawing test records its draws in a renderer with
 * no screen, so it can check kind, size and colour.
 */
#include "engine/core/Random.h"
#include "engine/render/Camera2D.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Particles.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The source refers to the caller's generator, so that generator must outlive the emitter. Each
// draw advances it.
ParticleEmitter::RandomSource From(Random& random) {
    return [&random] { return random.Value(); };
}

TEST(ParticleEmitter, EmitsAtTheRateAndRetiresAtTheEndOfLife) {
    ParticleSettings s;
    s.emissionRate = 30;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    ParticleEmitter e(s);
    for (int i = 0; i < 15; ++i) e.Update(1.0f / 60);  // a quarter second
    // 30 a second for 0.25 s is 7.5 particles, hence 7 give or take one.
    EXPECT_NEAR(e.Count(), 7, 1);
    for (int i = 0; i < 120; ++i) e.Update(1.0f / 60);
    EXPECT_NEAR(e.Count(), 15, 1);  // steady state: rate × lifetime
    e.Stop();
    // 31 updates are just over the 0.5 s lifetime, enough for even the last particle emitted
    // before Stop() to expire.
    for (int i = 0; i < 31; ++i) e.Update(1.0f / 60);
    EXPECT_EQ(e.Count(), 0);
    EXPECT_FALSE(e.IsAlive());
}

TEST(ParticleEmitter, PoolIsBoundedAndNeverReallocates) {
    ParticleSettings s;
    s.emissionRate = 100000;
    s.maxParticles = 50;
    s.burstCount = 500;
    Random random(7);
    ParticleEmitter e(s, From(random));
    e.Update(1.0f / 60);
    // The address is taken once the pool is in use. If it is unchanged after 200 overfull updates,
    // the storage has not moved.
    const Particle* storage = e.Particles().data();
    e.Play();
    for (int i = 0; i < 200; ++i) {
        e.Update(1.0f / 60);
        ASSERT_LE(e.Count(), 50);
    }
    EXPECT_EQ(e.Count(), 50);
    EXPECT_EQ(e.Particles().data(), storage);
}

TEST(ParticleEmitter, BurstMovesWithinTheConeUnderGravity) {
    ParticleSettings s;
    // With no steady emission, the burst alone accounts for the count of 64.
    s.emissionRate = 0;
    s.speedMin = s.speedMax = 4;
    s.direction = 90;
    s.spread = 40;
    s.gravity = {0, -10};
    s.lifetimeMin = s.lifetimeMax = 10;
    Random random(3);
    ParticleEmitter e(s, From(random));
    e.position = {5, 2};
    e.Burst(64);
    ASSERT_EQ(e.Count(), 64);
    for (const Particle& p : e.Particles()) {
        float angle = std::atan2(p.velocity.y, p.velocity.x) * math::Rad2Deg;
        // The spread is the whole width of the cone: 40 degrees around 90 gives 70 to 110.
        EXPECT_GE(angle, 70 - 1e-3f);
        EXPECT_LE(angle, 110 + 1e-3f);
        EXPECT_NEAR(p.velocity.Length(), 4, 1e-4f);
    }
    // Gravity takes 10 × 0.1 = 1 off the upward speed, leaving at most 3, below the slowest start
    // of about 3.76.
    e.Update(0.1f);
    for (const Particle& p : e.Particles()) EXPECT_LT(p.velocity.y, 4 * std::sin(70 * math::Deg2Rad));
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    ParticleSettings s;
    s.spread = 360;
    s.speedMin = 0;
    s.speedMax = 5;
    // Two generators, because emitters sharing one would take alternate numbers and differ.
    Random a(42), b(42);
    ParticleEmitter ea(s, From(a)), eb(s, From(b));
    for (int i = 0; i < 60; ++i) {
        ea.Update(1.0f / 60);
        eb.Update(1.0f / 60);
    }
    ASSERT_EQ(ea.Count(), eb.Count());
    for (int i = 0; i < ea.Count(); ++i) EXPECT_EQ(ea.Particles()[i].position, eb.Particles()[i].position);
}

TEST(ParticleEmitter, DrawsOneQuadPerVisibleParticleWithFadingColour) {
    ParticleSettings s;
    s.emissionRate = 0;
    s.speedMin = s.speedMax = 0;
    s.lifetimeMin = s.lifetimeMax = 1;
    s.startColor = {1, 1, 0, 1};
    s.endColor = {1, 1, 0, 0};
    s.startSize = s.endSize = 0.25f;
    ParticleEmitter e(s);
    e.Burst(3);
    e.Update(0.5f);
    Camera2D camera;
    NullRenderer r;
    r.BeginFrame(Color::Black());
    e.Draw(r, camera);
    r.EndFrame();
    ASSERT_EQ(r.LastFrame().size(), 3u);
    EXPECT_EQ(r.LastFrame()[0].kind, DrawKind::Fill);
    // Halfway through a one second life, alpha is halfway from 1 to 0.
    EXPECT_NEAR(r.LastFrame()[0].color.a, 0.5f, 1e-4f);
    EXPECT_EQ(r.LastFrame()[0].dst.width, 0.25f * camera.PixelsPerUnit());

    Sprite spark{"spark", TextureId{1}, {0, 0, 8, 8}, {0.5f, 0.5f}, 16};
    e.sprite = &spark;
    r.BeginFrame(Color::Black());
    e.Draw(r, camera);
    r.EndFrame();
    EXPECT_EQ(r.LastFrame()[0].kind, DrawKind::Texture);
    // The particle's own size decides the height: the 8 px sprite at 16 pixels per unit would be
    // 0.5 units tall.
    EXPECT_EQ(r.LastFrame()[0].dst.height, 0.25f * camera.PixelsPerUnit());
}

}  // namespace
}  // namespace engine
