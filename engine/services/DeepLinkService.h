#pragma once
// The deep-link stand-in. Links come from the command line (`skipjack skipjack://...`) and, while the game
// runs, from `skipjack --send-link skipjack://...` through a local socket in the data folder: a Unix socket
// only the user can open, checked against the sender's user id; no network port. Each link is raised to
// the listeners, on the socket's thread (or, for links of the command line, on the thread that joins
// first). A link longer than MaxLinkBytes is cut there.
#include "engine/services/ListenerList.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class DeepLinkService {
public:
    static constexpr size_t MaxLinkBytes = 2048;
    /// A connection sends at most this much (the rest is not read) and this many links.
    static constexpr size_t MaxMessageBytes = 16384, MaxLinksPerMessage = 16;
    static constexpr const char* SocketName = "skipjack.sock";

    DeepLinkService() = default;
    ~DeepLinkService();
    DeepLinkService(const DeepLinkService&) = delete;
    DeepLinkService& operator=(const DeepLinkService&) = delete;

    /// Adds a listener; links that came before anyone listened are raised to it at once.
    int AddListener(std::function<void(const std::string& url)> listener);
    void RemoveListener(int token) { listeners.Remove(token); }

    /// A link from outside (the command line): raised now, or kept for the first listener.
    void Deliver(std::string url);

    /// Starts listening on the socket at `socketPath`. Empty on success, else why not (another game
    /// listens there, the folder is not the user's, the path is too long, sockets are not available).
    std::string Listen(const std::string& socketPath);
    bool Listening() const { return listening; }

    /// Sends links to the game listening at `socketPath`; empty on success, else why not.
    static std::string Send(const std::string& socketPath, const std::vector<std::string>& urls);

private:
    void Serve(int listenFd);
    void Receive(int fd);

    ListenerList<const std::string&> listeners;
    std::mutex pendingMutex;
    std::vector<std::string> pending;
    std::atomic<bool> stopping{false};
    bool listening = false;
    std::string boundPath;
    std::thread server;
};

}  // namespace engine
