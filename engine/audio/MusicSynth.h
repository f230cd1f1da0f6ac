#pragma once
// Renders a song to one clip. Deterministic. A looping song's clip is exactly its length, and a drum
// hit that rings past the end is folded back onto its start so that the loop is seamless.
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicScore.h"

namespace engine {

AudioClip SynthesizeMusic(std::string name, const Song& song);
/// The number of samples SynthesizeMusic gives for the song, without rendering it.
size_t MusicSampleCount(const Song& song);

}  // namespace engine
