#pragma once
// The animation files of the content folder, each read and checked once for the whole run of the
// program and shared by every Animator that names it.
#include "engine/core/Result.h"
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ContentLibrary;

class AnimationLibrary {
public:
    /// The library every Animator reads through. Entries are keyed by the file's full path, so runs
    /// over different content folders do not mix.
    static AnimationLibrary& Shared();

    /// The controller of a content path ("animations/player.json"), or one message naming the file and
    /// JSON path; a faulty file is not read again (the fault is remembered).
    Result<std::shared_ptr<const AnimatorController>> Load(const ContentLibrary& content, std::string_view path);
    /// Makes a controller from a document under `path` (tests, generated content); replaces any entry.
    Result<std::shared_ptr<const AnimatorController>> Add(const ContentLibrary& content, std::string_view path,
                                                          const nlohmann::json& document);
    /// How many files were read so far (each at most once).
    int FilesRead() const { return filesRead; }
    void Clear() { entries.clear(); }

private:
    struct Entry {
        std::shared_ptr<const AnimatorController> controller;
        std::string error;
    };
    std::map<std::string, Entry, std::less<>> entries;
    int filesRead = 0;
};

}  // namespace engine
