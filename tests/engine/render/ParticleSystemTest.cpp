/*
 * Exercises particle components inside a running scene, from emission through drawing to
 * visibility and culling. Each test places a system, sets its fields, calls ApplySettings() and
 * then advances the runtime by stepping it or drawing a frame. Visibility is judged by a frame
 * that has been drawn, so a change shows up there after the next one.
 */
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/SceneRenderTestUtil.h"

namespace engine::test {
namespace {

using ParticleSystemTest = RenderScene;

ParticleSystem* Emitter(Scene& scene, Vector2 at) {
    SceneObject* o = scene.CreateObject("Sparkles");
    o->GetTransform().SetPosition({at.x, at.y, 0});
    return o->AddComponent<ParticleSystem>();
}

TEST_F(ParticleSystemTest, LoopingSystemsEmitAtTheirRateAndDrawInView) {
    MakeCamera();
    ParticleSystem* p = Emitter(S(), {0, 0});
    p->settings.emissionRate = 60;  // one a frame
    p->settings.lifetimeMin = p->settings.lifetimeMax = 10;
    p->settings.startSize = p->settings.endSize = 0.25f;
    p->settings.startColor = p->settings.endColor = {1, 0, 0, 1};
    p->ApplySettings();
    for (int i = 0; i < 9; ++i) rt.Step();
    // Frame() takes a step of its own, so nine steps plus this one give ten particles at one a
    // frame.
    Pixels px = Frame();
    EXPECT_NEAR(p->ParticleCount(), 10, 1);
    EXPECT_EQ(renderer->LastFrameStats().shapes, p->ParticleCount());
    EXPECT_GT(px.Count(kRed), 0);
    EXPECT_TRUE(p->IsVisible());
    p->Stop();
    EXPECT_TRUE(p->IsAlive());
    p->Clear();
    EXPECT_FALSE(p->IsAlive());
    Frame();
    EXPECT_FALSE(p->IsVisible());
}

TEST_F(ParticleSystemTest, WithoutLoopPlayBurstsOnceAndTheParticlesDieOut) {
    MakeCamera();
    ParticleSystem* p = Emitter(S(), {0, 0});
    p->loop = false;
    p->settings.burstCount = 12;
    p->settings.lifetimeMin = p->settings.lifetimeMax = 0.1f;
    p->ApplySettings();
    // Clearing first leaves the burst as the sole source of the twelve counted below.
    p->Clear();
    p->Play();
    EXPECT_EQ(p->ParticleCount(), 12);
    // A life of 0.1 s is six frames, so ten steps outlast it.
    for (int i = 0; i < 10; ++i) rt.Step();
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesFarFromTheViewAreCulledAndTheRunsSeedRepeatsThem) {
    MakeCamera();
    auto positions = [](Runtime& run) {
        // The view reaches 10 units from its centre, and one step at speed 4 moves a particle
        // under 0.07.
        ParticleSystem* p = Emitter(run.ActiveScene(), {50, 0});
        p->loop = false;
        p->settings.burstCount = 5;
        p->settings.spread = 180;
        p->settings.speedMin = 1, p->settings.speedMax = 4;
        p->ApplySettings();
        p->Clear();
        p->Play();
        run.Step();
        std::vector<float> out;
        for (const Particle& q : p->Emitter().Particles()) out.push_back(q.position.x + 100 * q.position.y);
        return std::make_pair(out, p);
    };
    rt.random.Seed(7);
    auto [first, system] = positions(rt);
    EXPECT_FALSE(system->IsVisible());
    EXPECT_EQ(S().GetSystem<RenderSystem>().Stats().culled, 1);
    Runtime other;
    other.random.Seed(7);
    EXPECT_EQ(positions(other).first, first);
}

}  // namespace
}  // namespace engine::test
