#include "engine/audio/AudioDescriptorFile.h"

#include "engine/audio/MusicSynth.h"
#include "engine/audio/SfxSynth.h"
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
    nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        // Parse again with exceptions only to learn where the fault is.
        std::string where;
        try {
            nlohmann::json again = nlohmann::json::parse(text.begin(), text.end());
            (void)again;
        } catch (const nlohmann::json::parse_error& e) {
            where = fmt::format(" at byte {}", e.byte);
        }
        return Failed(std::move(name), fmt::format("{}: not valid JSON{}", file, where));
    }
    std::string error;
    if (kind == AudioDescriptorKind::Effect) {
        SfxParams params;
        if (!ParseSfxDescriptor(json, file, params, error)) return Failed(std::move(name), error);
        return {SynthesizeSfx(std::move(name), params), {}};
    }
    Song song;
    if (!ParseMusicDescriptor(json, file, song, error)) return Failed(std::move(name), error);
    return {SynthesizeMusic(std::move(name), song), {}};
}

SynthesizedClip SynthesizeDescriptorFile(const std::string& path, std::string name, AudioDescriptorKind kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(std::move(name), fmt::format("{}: cannot be read", Log::Escape(path)));
    std::string text(kMaxDescriptorBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    return SynthesizeDescriptorText(text, Log::Escape(path), std::move(name), kind);
}

}  // namespace engine
