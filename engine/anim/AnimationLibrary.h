#pragma once
// The animation files of the content folder, each read and checked once per run and shared by every
// Animator that names it.
#include "engine/core/Result.h"
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ContentLibrary;
class Runtime;

class AnimationLibrary {
public:
    /// The library of `runtime` (in its context, made on first use). Entries are keyed by the file's full
    /// path, so a run that changes content folder does not mix them.
    static AnimationLibrary& Of(Runtime& runtime);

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
