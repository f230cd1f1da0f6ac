#pragma once
// Every sound of the game from the descriptors in content/audio/, checked at Load and synthesised on first use:
// sfx/NAME.json (effects) and music/NAME.json (songs), each clip named NAME.
#include "engine/audio/AudioClip.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioLibrary {
public:
    static constexpr size_t kMaxFiles = 512;

    /// Adds the clips of `audioFolder`. A faulty descriptor is logged as one error line and stands as a
    /// short silent clip, so the game goes on. Returns the number of faults.
    size_t Load(const std::string& audioFolder);
    /// Adds or replaces one clip (tests, generated sounds).
    void Add(AudioClip clip);

    /// nullptr for a name no descriptor gave (logged once per name).
    const AudioClip* Find(std::string_view name) const;
    /// Like Find, without the log line: for a caller that reports the fault itself.
    bool Contains(std::string_view name) const { return clips.find(name) != clips.end(); }
    std::vector<std::string> Names() const;
    size_t Size() const { return clips.size(); }
    /// One line per faulty descriptor of every Load so far.
    const std::vector<std::string>& Errors() const { return errors; }

private:
    std::map<std::string, AudioClip, std::less<>> clips;
    std::vector<std::string> errors;
    mutable std::set<std::string, std::less<>> reportedMissing;
};

}  // namespace engine
