/*
 * Turns a JSON sound descriptor into a clip and an error text. A descriptor is checked at once,
 * but its synthesis is wrapped in a deferred clip. When a step fails, the result is a short silent
 * clip with the reason, so the caller has a clip either way.
 */
#include "engine/audio/AudioDescriptorFile.h"

#include "engine/audio/MusicSynth.h"
#include "engine/audio/SfxSynth.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {
namespace {

SynthesizedClip Failed(std::string name, std::string error) {
    return {AudioClip::Silent(std::move(name), kSilentClipSeconds), std::move(error)};
}

}  // namespace

SynthesizedClip SynthesizeDescriptorText(std::string_view text, const std::string& file, std::string name,
                                         AudioDescriptorKind kind) {
    if (text.size() > kMaxDescriptorBytes)
        return Failed(std::move(name), fmt::format("{}: larger than {} bytes", file, kMaxDescriptorBytes));
    auto json = ParseJsonText(text, file);
    if (!json) return Failed(std::move(name), json.Error());
    if (kind == AudioDescriptorKind::Effect) {
        // An effect gets no count, so asking its length renders it.
        auto params = ParseSfxDescriptor(json.Value(), file);
        if (!params) return Failed(std::move(name), params.Error());
        // Checked now, rendered when first played.
        return {AudioClip::Deferred(name, [name, p = params.Value()] { return SynthesizeSfx(name, p); }), {}};
    }
    auto song = ParseMusicDescriptor(json.Value(), file);
    if (!song) return Failed(std::move(name), song.Error());
    // The song's length is worked out without rendering, and the clip is later fitted to it.
    size_t count = MusicSampleCount(song.Value());
    return {AudioClip::Deferred(name, [name, s = song.Value()] { return SynthesizeMusic(name, s); }, count), {}};
}

SynthesizedClip SynthesizeDescriptorFile(const std::string& path, std::string name, AudioDescriptorKind kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(std::move(name), fmt::format("{}: cannot be read", Log::Escape(path)));
    // One byte beyond the limit is enough for the size check to reject a larger file without
    // reading the rest.
    std::string text(kMaxDescriptorBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A shorter file ends the read early; gcount says how much arrived.
    text.resize(size_t(in.gcount()));
    return SynthesizeDescriptorText(text, Log::Escape(path), std::move(name), kind);
}

}  // namespace engine
