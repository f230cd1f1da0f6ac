/*
 * Simulates a pool of particles and draws each one by its age. SetSettings clamps what it is
 * given, so the pool has room for at least one particle and lifetimes stay above zero, which the
 * division in Draw relies on. Play, Burst and Update all create particles through EmitOne. Update
 * moves the living before it emits, so a newborn stays at its birth point with age zero until the
 * next step.
 */
#include "engine/render/Particles.h"

#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDraw.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxPool = 10000;

}  // namespace

// Goes through SetSettings so the limits hold from the start.
ParticleEmitter::ParticleEmitter(ParticleSettings s, RandomSource r) : random(std::move(r)) { SetSettings(s); }

void ParticleEmitter::SetSettings(const ParticleSettings& s) {
    settings = s;
    settings.maxParticles = std::clamp(settings.maxParticles, 1, kMaxPool);
    settings.lifetimeMin = std::max(settings.lifetimeMin, 1e-3f);
    settings.lifetimeMax = std::max(settings.lifetimeMax, settings.lifetimeMin);
    // This cuts from the end of the vector. Swap-removal mixes the order, so the dropped particles
    // are not necessarily the youngest.
    if (int(live.size()) > settings.maxParticles) live.resize(size_t(settings.maxParticles));
    // EmitOne stops at maxParticles, so with this reserve its push_back does not reallocate.
    live.reserve(size_t(settings.maxParticles));
}

float ParticleEmitter::Random01() { return random ? math::Clamp(random(), 0.0f, 1.0f) : 0.5f; }

void ParticleEmitter::EmitOne() {
    if (int(live.size()) >= settings.maxParticles) return;
    Particle p;
    p.position = position;
    // Spread is the full width, half to each side: direction 90 with spread 30 gives angles from
    // 75 to 105 degrees.
    float angle = (settings.direction + (Random01() - 0.5f) * settings.spread) * math::Deg2Rad;
    float speed = math::Lerp(settings.speedMin, settings.speedMax, Random01());
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.lifetime = math::Lerp(settings.lifetimeMin, settings.lifetimeMax, Random01());
    live.push_back(p);
}

void ParticleEmitter::Play() {
    emitting = true;
    Burst(settings.burstCount);
}

void ParticleEmitter::Burst(int count) {
    // With a full pool or a negative count this is zero or less, and the loop does not run.
    count = std::min(count, settings.maxParticles - int(live.size()));
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEmitter::Update(float dt) {
    if (dt <= 0) return;
    for (size_t i = 0; i < live.size();) {
        Particle& p = live[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put after this, because the slot now holds the former last particle,
            // which has yet to be aged in this step.
            p = live.back();  // order does not matter; swap-remove keeps the pool dense
            live.pop_back();
            continue;
        }
        // Velocity changes first, so the move below already includes this step's gravity.
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting || settings.emissionRate <= 0) {
        // Dropping the fraction keeps a later Play from starting with a leftover share of a
        // particle.
        emissionDebt = 0;
        return;
    }
    // Carries fractions from step to step: rate 10 and dt 0.25 add 2.5, so two are born and 0.5
    // waits. The cap limits the loop to one pool's worth after a long step.
    emissionDebt = std::min(emissionDebt + settings.emissionRate * dt, float(settings.maxParticles));
    while (emissionDebt >= 1) {
        emissionDebt -= 1;
        EmitOne();
    }
}

void ParticleEmitter::Draw(Renderer& renderer, const Camera2D& camera) const {
    for (const Particle& p : live) {
        float t = math::Clamp01(p.age / p.lifetime);
        Color color = Color::Lerp(settings.startColor, settings.endColor, t);
        float size = math::Lerp(settings.startSize, settings.endSize, t);
        if (size <= 0 || color.a <= 0) continue;
        if (sprite) {
            float scale = size / std::max(sprite->WorldSize().y, 1e-6f);
            DrawSprite(renderer, camera, *sprite, SpritePose{p.position, 0, {scale, scale}, false, false, color});
        } else {
            Rect dst = camera.WorldRectToScreen({p.position.x - size / 2, p.position.y - size / 2, size, size});
            if (dst.width > 0 && dst.height > 0) renderer.FillRect(dst, color);
        }
    }
}

}  // namespace engine
