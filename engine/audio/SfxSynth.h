#pragma once
// Renders a sound effect descriptor to a clip. Deterministic: the same parameters give the same
// samples. The clip lasts attack + sustain + decay, or less when the pitch falls below minFrequency.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SfxDescriptor.h"

namespace engine {

AudioClip SynthesizeSfx(std::string name, const SfxParams& params);

}  // namespace engine
