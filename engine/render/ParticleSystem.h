#pragma once
// A particle emitter on a scene object (sparkles, dust, coin showers). Particles are born at the object's
// position and then move in the world on their own. With loop set the system emits continuously at
// emissionRate after Play; without it Play emits burstCount particles once and stops. Random picks come
// from the run's seeded source, so runs repeat exactly.
//
// The settings are fields; after changing them in code call ApplySettings().
#include "engine/render/Particles.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class ParticleSystem : public RenderComponent {
public:
    ParticleSettings settings;
    const Sprite* sprite = nullptr;  // drawn per particle when set, else a coloured square
    bool playOnAwake = true;
    bool loop = true;

    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Stops and removes every particle.
    void Clear();
    /// Emits `count` particles now.
    void Emit(int count);
    void ApplySettings();
    /// Emitting, or particles still alive.
    bool IsAlive() const { return emitter.IsAlive(); }
    int ParticleCount() const { return emitter.Count(); }
    const ParticleEmitter& Emitter() const { return emitter; }

    void Awake() override;
    void Update() override;
    bool WorldBounds(const Camera2D& view, Rect& out) const override;
    void Draw(Renderer& renderer, const Camera2D& view) override;
    void Describe(Describer& d) override;

private:
    ParticleEmitter emitter;
};

}  // namespace engine
