/*
 * Scans the sfx and music folders for JSON descriptors, stores each resulting clip under its file
 * stem and hands clips out by name. Load gathers the faults of one call in a local list, then logs
 * them and appends them to the errors kept across calls. Both folders feed one map, so an effect
 * and a song cannot share a name. Find returns pointers into that map: adding other names leaves
 * them valid, while Add under the same name replaces the clip behind them.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/audio/AudioDescriptorFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsClipName(const std::string& name) {
    // The empty name is refused separately because all_of is true for an empty range.
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::vector<fs::path> DescriptorFiles(const fs::path& folder, size_t limit, std::vector<std::string>& errors) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing sfx or music folder is no fault and gives an empty list; only a missing root
    // folder is reported, by Load.
    if (!fs::is_directory(folder, ec)) return files;
    // The error_code overloads end the loop instead of throwing when the folder cannot be read
    // further, and the files found so far are still returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        if (files.size() == limit) {
            errors.push_back(fmt::format("{}: more than {} sound descriptors; the rest are skipped",
                                         Log::Escape(folder.string()), limit));
            break;
        }
        files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

size_t AudioLibrary::Load(const std::string& audioFolder) {
    std::vector<std::string> faults;
    std::error_code ec;
    if (!fs::is_directory(audioFolder, ec))
        faults.push_back(fmt::format("{}: no such sound folder", Log::Escape(audioFolder)));
    const std::pair<const char*, AudioDescriptorKind> kinds[] = {{"sfx", AudioDescriptorKind::Effect},
                                                                 {"music", AudioDescriptorKind::Music}};
    for (const auto& [sub, kind] : kinds) {
        for (const fs::path& file : DescriptorFiles(fs::path(audioFolder) / sub, kMaxFiles, faults)) {
            std::string name = file.stem().string();
            std::string shown = Log::Escape(file.string());
            if (!IsClipName(name)) {
                faults.push_back(fmt::format("{}: a sound's file name uses only a-z, 0-9, _ and -", shown));
                continue;
            }
            // The first descriptor of a name wins. With sfx/win.json loaded, music/win.json is
            // refused, and clips from an earlier Load or Add count too.
            if (clips.count(name)) {
                faults.push_back(fmt::format("{}: another descriptor already gives a sound '{}'", shown, name));
                continue;
            }
            SynthesizedClip result = SynthesizeDescriptorFile(file.string(), name, kind);
            if (!result.Ok()) faults.push_back(result.error);
            // The clip is stored even after a fault, so Find succeeds for that name and is not
            // reported as missing.
            clips[name] = std::move(result.clip);
        }
    }
    for (const std::string& fault : faults) Log::Error("{}", fault);
    errors.insert(errors.end(), faults.begin(), faults.end());
    return faults.size();
}

void AudioLibrary::Add(AudioClip clip) {
    std::string name = clip.Name();
    clips[name] = std::move(clip);
}

const AudioClip* AudioLibrary::Find(std::string_view name) const {
    auto it = clips.find(name);
    if (it != clips.end()) return &it->second;
    // insert().second is true only on the first miss of a name, so a caller that asks every frame
    // logs one line.
    if (reportedMissing.insert(std::string(name)).second)
        Log::Warning("no sound named '{}'", Log::Escape(name, 64));
    return nullptr;
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips) names.push_back(name);
    return names;
}

}  // namespace engine
