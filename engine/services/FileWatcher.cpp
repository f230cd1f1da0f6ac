/*
 * Keeps one inotify watch per folder and turns the queued kernel events into paths relative to the
 * root. Start opens the descriptor and AddTree registers the folders, recording which watch
 * belongs to which path; Poll looks events up in that map and extends it when folders appear.
 * PollSettled gathers Poll's results over several calls. Both take from the same queue, so events
 * read by a direct Poll never reach PollSettled.
 */
#include "engine/services/FileWatcher.h"

#include "engine/core/Log.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

[[maybe_unused]] constexpr uint32_t FileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_CREATE | IN_MOVED_FROM;
// Content folders hold a few dozen folders; more than this is a wrong root, not a content folder.
constexpr size_t MaxFolders = 4096;

std::string Join(const std::string& folder, const std::string& name) { return folder.empty() ? name : folder + "/" + name; }

}  // namespace

FileWatcher::~FileWatcher() {
    if (fd >= 0) close(fd);
}

Result<void> FileWatcher::Start(const std::string& folder) {
    // Closing the descriptor also releases its watches, so a second Start begins afresh.
    if (fd >= 0) close(fd);
    folders.clear();
    pending.clear();
#ifdef __EMSCRIPTEN__
    // Browsers and node under emscripten have no inotify.
    return Failure{"cannot watch files: not in a web build"};
#else
    fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
#endif
    if (fd < 0) return Failure{std::string("cannot watch files: ") + std::strerror(errno)};
    root = folder;
    AddTree("");
    if (folders.empty()) {
        close(fd);
        fd = -1;
        return Failure{"cannot watch " + folder + ": " + std::strerror(errno)};
    }
    return {};
}

void FileWatcher::AddTree(const std::string& relative) {
    if (folders.size() >= MaxFolders) return;
    std::string full = relative.empty() ? root : root + "/" + relative;
#ifdef __EMSCRIPTEN__
    int wd = -1;
#else
    int wd = inotify_add_watch(fd, full.c_str(), FileEvents | IN_ONLYDIR);
#endif
    if (wd < 0) return;
    // A folder moved within the tree keeps its watch descriptor, so adding it again replaces the
    // old path here.
    folders[wd] = relative;
    std::error_code ec;
    // Symbolic links are not entered, so a link back to a parent cannot cause endless recursion.
    for (const auto& entry : std::filesystem::directory_iterator(full, ec))
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) AddTree(Join(relative, entry.path().filename().string()));
}

std::vector<std::string> FileWatcher::Poll() {
    std::set<std::string> changed;
    if (fd < 0) return {};
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;  // EAGAIN: nothing more queued
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length with the name. The step comes before the checks below,
            // because their continue would otherwise repeat the same event forever.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            auto folder = folders.find(event->wd);
            // An event without a name concerns the watched folder itself, and one with an unknown
            // descriptor has no path to report.
            if (folder == folders.end() || event->len == 0) continue;
            std::string path = Join(folder->second, event->name);
            if (event->mask & IN_ISDIR) {
                if (event->mask & (IN_CREATE | IN_MOVED_TO)) AddTree(path);
                continue;
            }
            // A file just created is reported once it is closed after writing.
            if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM)) changed.insert(path);
        }
    }
    return {changed.begin(), changed.end()};
}

std::vector<std::string> FileWatcher::PollSettled() {
    std::vector<std::string> fresh = Poll();
    // If one call sees a map, the next an image and the third nothing, the third returns both.
    if (!fresh.empty()) {
        pending.insert(fresh.begin(), fresh.end());
        return {};
    }
    std::vector<std::string> settled(pending.begin(), pending.end());
    pending.clear();
    return settled;
}

}  // namespace engine
