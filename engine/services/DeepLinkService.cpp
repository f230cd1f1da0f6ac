/*
 * Carries links from another process, or from a direct Deliver call, to the registered listeners.
 * Listen binds a local socket and starts a thread running Serve, which accepts one connection at a
 * time and lets Receive read it, split it into links and deliver them. Send is the other end of
 * that exchange, and Listen also uses it to find out whether a socket file still has a game behind
 * it. Links that arrive before the first listener wait in a list guarded by a mutex, because
 * Deliver and AddListener may run on different threads.
 */
#include "engine/services/DeepLinkService.h"

#include <cerrno>
#include <cstring>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define SKIPJACK_LOCAL_SOCKETS 1
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

#ifdef SKIPJACK_LOCAL_SOCKETS
// Takes one link per line: "a\r\n\nb" gives "a" and "b". Blank lines do not count towards the
// limit, a last line needs no newline, and links past the limit are dropped.
std::vector<std::string> SplitLinkMessage(const std::string& message) {
    std::vector<std::string> links;
    size_t start = 0;
    while (start < message.size() && links.size() < DeepLinkService::MaxLinksPerMessage) {
        size_t end = message.find('\n', start);
        std::string line = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) links.push_back(line.substr(0, DeepLinkService::MaxLinkBytes));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return links;
}

bool FillSocketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // A path that fills the whole array is refused too, since the zero after it must fit.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

// "data/x.sock" gives "data", "/x.sock" gives "/" and a bare "x.sock" gives the current folder.
std::string SocketFolder(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// The folder must be the user's own and closed to others, so nobody else can put a socket there.
std::string CheckSocketFolder(const std::string& path) {
    struct stat st {};
    std::string folder = SocketFolder(path);
    if (stat(folder.c_str(), &st) != 0) return "the folder " + folder + " cannot be read: " + std::strerror(errno);
    if (st.st_uid != geteuid()) return "the folder " + folder + " belongs to another user";
    // Just the write bits matter here: mode 0755 passes, 0775 does not.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return "the folder " + folder + " can be written by other users";
    return {};
}
#endif

}  // namespace

DeepLinkService::~DeepLinkService() {
    // The flag must be set before the join, as Serve loops until it sees it.
    stopping = true;
    if (server.joinable()) server.join();
#ifdef SKIPJACK_LOCAL_SOCKETS
    // The path is set only after a successful Listen, so a failed one never removes another game's
    // socket.
    if (!boundPath.empty()) unlink(boundPath.c_str());
#endif
}

int DeepLinkService::AddListener(std::function<void(const std::string&)> listener) {
    std::vector<std::string> early;
    int token = 0;
    {
        std::lock_guard lock(pendingMutex);  // with Deliver's check, so no link falls between the two
        early.swap(pending);
        token = listeners.Add(listener);
    }
    // Called outside the lock, so a listener that itself calls Deliver or AddListener does not
    // deadlock.
    for (const auto& url : early) listener(url);
    return token;
}

void DeepLinkService::Deliver(std::string url) {
    // The size is the smaller of the two, so a short link is never padded.
    url.resize(std::min(url.size(), MaxLinkBytes));
    {
        std::lock_guard lock(pendingMutex);
        if (listeners.Empty()) {
            pending.push_back(std::move(url));
            return;
        }
    }
    listeners.Raise(url);
}

#ifdef SKIPJACK_LOCAL_SOCKETS

std::string DeepLinkService::Listen(const std::string& socketPath) {
    if (listening) return "already listening";
    sockaddr_un address;
    if (!FillSocketAddress(socketPath, address)) return "the socket path is too long: " + socketPath;
    if (std::string bad = CheckSocketFolder(socketPath); !bad.empty()) return bad;

    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link at this path is refused rather than
    // followed.
    if (lstat(socketPath.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid())
            return socketPath + " is in the way and is not this user's socket";
        // An empty send is a probe: it succeeds if a game accepts the connection, and that game
        // finds no links in it.
        if (Send(socketPath, {}).empty()) return "another game listens at " + socketPath;
        unlink(socketPath.c_str());  // left behind by a game that ended without cleaning up
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::string("cannot make a socket: ") + std::strerror(errno);
    // 0777 without 0177 leaves 0600. The mask applies to the whole process, so it is put back
    // right after the bind.
    mode_t before = umask(0177);  // the socket is made rw for the user only
    int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    umask(before);
    if (bound != 0 || listen(fd, 8) != 0) {
        std::string error = std::string("cannot listen at ") + socketPath + ": " + std::strerror(errno);
        close(fd);
        return error;
    }
    chmod(socketPath.c_str(), 0600);
    boundPath = socketPath;
    listening = true;
    server = std::thread([this, fd] { Serve(fd); });
    return {};
}

void DeepLinkService::Serve(int listenFd) {
    while (!stopping) {
        pollfd p{listenFd, POLLIN, 0};
        // The wait ends after 100 ms so that the stopping flag is noticed even when nobody
        // connects.
        if (poll(&p, 1, 100) <= 0) continue;
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ucred peer{};
        socklen_t length = sizeof peer;
        // Only the user's own programs may hand the game a link.
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == geteuid()) Receive(fd);
        close(fd);
    }
    close(listenFd);
}

void DeepLinkService::Receive(int fd) {
    std::string message;
    char buffer[4096];
    // Reading goes on until the sender closes its writing side, stalls for a second or reaches the
    // size limit.
    while (message.size() < MaxMessageBytes && !stopping) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) break;  // a sender that stalls is dropped
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        // The last piece is trimmed to fit: with 16000 bytes held and 4096 read, 384 are added.
        message.append(buffer, static_cast<size_t>(std::min<ssize_t>(n, static_cast<ssize_t>(MaxMessageBytes - message.size()))));
    }
    std::vector<std::string> links = SplitLinkMessage(message);
    for (const auto& url : links) Deliver(url);
    // The reply goes out after the listeners have run, so the sender's wait includes their work.
    const char* reply = links.empty() ? "none\n" : "ok\n";
    ssize_t written = write(fd, reply, std::strlen(reply));
    (void)written;
}

std::string DeepLinkService::Send(const std::string& socketPath, const std::vector<std::string>& urls) {
    sockaddr_un address;
    if (!FillSocketAddress(socketPath, address)) return "the socket path is too long: " + socketPath;
    struct stat st {};
    if (lstat(socketPath.c_str(), &st) != 0) return "no game is running with this data folder";
    if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid()) return socketPath + " is not this user's game";
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::string("cannot make a socket: ") + std::strerror(errno);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // A refused connection means that the socket file exists but nothing listens on it.
        std::string error = errno == ECONNREFUSED ? "no game is running with this data folder"
                                                  : std::string("cannot reach the game: ") + std::strerror(errno);
        close(fd);
        return error;
    }
    std::string message;
    for (const auto& url : urls) message += url.substr(0, MaxLinkBytes) + "\n";
    const char* data = message.data();
    size_t left = message.size();
    while (left > 0) {
        ssize_t n = write(fd, data, left);
        if (n <= 0) break;
        data += n;
        left -= static_cast<size_t>(n);
    }
    // Closing the writing side is what tells Receive that the message is complete; the reply can
    // still be read.
    shutdown(fd, SHUT_WR);
    char reply[16] = {};
    pollfd p{fd, POLLIN, 0};
    // The reply is waited for but not judged: the result depends on whether all bytes were
    // written.
    if (poll(&p, 1, 2000) > 0) {
        ssize_t got = read(fd, reply, sizeof reply - 1);
        (void)got;
    }
    close(fd);
    if (left > 0) return "the game did not take the whole link";
    return {};
}

#else

// Without local sockets no thread starts and listening stays false, while Deliver and the
// listeners work as elsewhere.
std::string DeepLinkService::Listen(const std::string&) { return "local sockets are not available here"; }
void DeepLinkService::Serve(int) {}
void DeepLinkService::Receive(int) {}
std::string DeepLinkService::Send(const std::string&, const std::vector<std::string>&) {
    return "local sockets are not available here";
}

#endif

}  // namespace engine
