/*
 * Wraps a ParticleEmitter as a scene component: the public fields hold the authored values, while
 * the emitter works on its own copy of the settings. Awake wires up randomness and copies the
 * settings before it may start playing. From then on Update steps the simulation, and Draw and
 * WorldBounds read the live particles. The emitter does not follow the object by itself, so its
 * position is refreshed before particles are born.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteField.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

void ParticleSystem::ApplySettings() {
    emitter.SetSettings(settings);
    emitter.sprite = sprite;
}

void ParticleSystem::Awake() {
    Runtime* runtime = &GetRuntime();
    // The lambda keeps a plain pointer to the runtime, so the runtime must live as long as this
    // emitter can still emit.
    emitter.SetRandom([runtime] { return runtime->random.Value(); });
    ApplySettings();
    // An emitter is created with emitting on. Without this line a system with playOnAwake off
    // would emit from its first Update.
    emitter.emitting = false;
    emitter.position = GetTransform().Position().XY();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Only the sprite is picked up again here. A burstCount changed in code stays without effect
    // until ApplySettings copies it.
    emitter.sprite = sprite;
    emitter.position = GetTransform().Position().XY();
    emitter.Play();
    // The burst has already happened inside the emitter's Play, so stopping now keeps those
    // particles and prevents only the continuous emission.
    if (!loop) emitter.Stop();
}

void ParticleSystem::Stop() { emitter.Stop(); }

void ParticleSystem::Clear() {
    emitter.Stop();
    emitter.Clear();
}

void ParticleSystem::Emit(int count) {
    emitter.position = GetTransform().Position().XY();
    emitter.Burst(count);
}

void ParticleSystem::Update() {
    emitter.position = GetTransform().Position().XY();
    emitter.Update(Time().deltaTime);
}

bool ParticleSystem::WorldBounds(const Camera2D&, Rect& out) const {
    const auto& live = emitter.Particles();
    if (live.empty()) return false;
    // A particle's size runs between these two values, so the larger one covers it at any age.
    float half = std::max(settings.startSize, settings.endSize) / 2;
    if (sprite) {
        Vector2 s = sprite->WorldSize();
        // Sprites are scaled by height, so a wide one reaches further sideways: a 2 by 1 sprite
        // doubles half. Tall sprites keep the factor 1.
        half *= std::max(s.x / std::max(s.y, 1e-6f), 1.0f);
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Particle& p : live) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    // The box grows by half on each side: with half 0.5, particles from x 1 to 3 give x 0.5 and
    // width 3.
    out = {minX - half, minY - half, maxX - minX + 2 * half, maxY - minY + 2 * half};
    return true;
}

void ParticleSystem::Draw(Renderer& renderer, const Camera2D& view) { emitter.Draw(renderer, view); }

void ParticleSystem::Describe(Describer& d) {
    ParticleSettings& s = settings;
    d.Field("emissionRate", s.emissionRate).Field("burstCount", s.burstCount);
    d.Field("lifetimeMin", s.lifetimeMin).Field("lifetimeMax", s.lifetimeMax);
    d.Field("speedMin", s.speedMin).Field("speedMax", s.speedMax);
    d.Field("direction", s.direction).Field("spread", s.spread).Field("gravity", s.gravity);
    d.Field("startColor", s.startColor).Field("endColor", s.endColor);
    d.Field("startSize", s.startSize).Field("endSize", s.endSize).Field("maxParticles", s.maxParticles);
    d.Field("sprite", sprite).Field("playOnAwake", playOnAwake).Field("loop", loop);
    DescribeSorting(d);
    d.Method("Play", &ParticleSystem::Play).Method("Stop", &ParticleSystem::Stop).Method("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
