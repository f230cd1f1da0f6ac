#pragma once
// Particle emitters for sparkles, dust and coin showers: a fixed pool of particles simulated in world
// units and drawn as coloured quads or as a tinted sprite. The pool is sized once, so updating and
// drawing allocate nothing.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <vector>

namespace engine {

class Renderer;
class Camera2D;

struct ParticleSettings {
    float emissionRate = 10;              // particles per second while emitting
    int burstCount = 0;                   // emitted at once by Play()
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;  // seconds
    float speedMin = 1, speedMax = 2;     // world units per second
    float direction = 90;                 // degrees counter-clockwise from +x (90: up)
    float spread = 30;                    // full width of the emission cone in degrees
    Vector2 gravity;                      // acceleration in world units per second²
    Color startColor = Color::White(), endColor = {1, 1, 1, 0};
    float startSize = 0.125f, endSize = 0.0f;  // edge length in world units
    int maxParticles = 128;               // pool size, 1..10000
};

struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1;
};

class ParticleEmitter {
public:
    /// Uniform random numbers in [0, 1), from the game's one seeded source.
    using RandomSource = std::function<float()>;

    explicit ParticleEmitter(ParticleSettings settings = {}, RandomSource random = {});

    const ParticleSettings& Settings() const { return settings; }
    /// Replaces the settings; live particles beyond a smaller pool are dropped.
    void SetSettings(const ParticleSettings& s);
    /// Without a source every random pick takes the middle of its range.
    void SetRandom(RandomSource r) { random = std::move(r); }

    Vector2 position;       // world point particles are born at
    bool emitting = true;   // continuous emission at emissionRate
    const Sprite* sprite = nullptr;  // drawn per particle when set (sized by its height), else a quad

    /// Starts emitting and emits burstCount at once.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop() { emitting = false; }
    /// Emits `count` particles now, as many as the pool has room for.
    void Burst(int count);
    void Clear() { live.clear(); }
    /// Ages, moves and retires particles, then emits for this step (`dt` in seconds of game time).
    void Update(float dt);
    void Draw(Renderer& renderer, const Camera2D& camera) const;

    int Count() const { return int(live.size()); }
    const std::vector<Particle>& Particles() const { return live; }
    /// True while emitting or while any particle lives.
    bool IsAlive() const { return emitting || !live.empty(); }

private:
    float Random01();
    void EmitOne();

    ParticleSettings settings;
    RandomSource random;
    std::vector<Particle> live;  // capacity fixed at maxParticles
    float emissionDebt = 0;
};

}  // namespace engine
