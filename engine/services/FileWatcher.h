#pragma once
// Tells which files below a folder were written since the last look, through inotify: the kernel queues
// the events and Poll() reads them without blocking, so watching costs a frame one system call. New
// subfolders are watched as they appear. Where inotify is missing, Start() fails and nothing is watched.
#include "engine/core/Result.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class FileWatcher {
public:
    FileWatcher() = default;
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    /// Watches `folder` and every folder below it.
    Result<void> Start(const std::string& folder);
    bool Watching() const { return fd >= 0; }

    /// Paths relative to the folder ("levels/world1-1.tmj") of the files closed after writing, moved in or
    /// deleted since the last call, each once, sorted; empty when nothing changed.
    std::vector<std::string> Poll();

    /// Poll() over frames: a save often touches several files in a row (a map and its tileset, an image
    /// and its atlas), so the changes are handed out together on the first call that sees no new event.
    /// Empty until then.
    std::vector<std::string> PollSettled();

private:
    void AddTree(const std::string& relative);

    int fd = -1;
    std::string root;
    std::map<int, std::string> folders;  // watch descriptor → folder relative to the root ("" for it)
    std::set<std::string> pending;
};

}  // namespace engine
