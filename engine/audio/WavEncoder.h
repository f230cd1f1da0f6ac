#pragma once
// Encodes a clip as a RIFF/WAVE file in memory (mono, 16-bit, 44100 Hz): what the mixer backend
// loads its chunks from, and what tools write to disk to listen to a sound.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

std::vector<uint8_t> EncodeWav(const AudioClip& clip);
/// Writes EncodeWav(clip) to `path`; false (and one log line) when the file cannot be written.
bool WriteWavFile(const AudioClip& clip, const std::string& path);

}  // namespace engine
