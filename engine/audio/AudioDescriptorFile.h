#pragma once
// Turns one descriptor file (a sound effect or a song) into a clip, checked at once and rendered on first
// use. A broken file never stops the game: the result carries one error line naming the file and JSON
// path, and a short silent clip.
#include "engine/audio/AudioClip.h"

#include <string>
#include <string_view>

namespace engine {

enum class AudioDescriptorKind { Effect, Music };

constexpr size_t kMaxDescriptorBytes = 256 * 1024;
constexpr float kSilentClipSeconds = 0.1f;

struct SynthesizedClip {
    AudioClip clip;
    std::string error;  // empty on success
    bool Ok() const { return error.empty(); }
};

SynthesizedClip SynthesizeDescriptorText(std::string_view text, const std::string& file, std::string name,
                                         AudioDescriptorKind kind);
SynthesizedClip SynthesizeDescriptorFile(const std::string& path, std::string name, AudioDescriptorKind kind);

}  // namespace engine
