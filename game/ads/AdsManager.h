#pragma once
// The result of a rewarded advertisement, raised once the advertisement has closed: whether it was watched
// to the end and the reward it paid. Listeners subscribe for one result and unsubscribe when it comes.
#include <functional>
#include <utility>
#include <vector>

namespace game {

class AdsManager {
public:
    using ResultHandler = std::function<void(bool isSuccess, int rewarded)>;

    /// Returns a token for Unsubscribe.
    static int SubscribeAdResult(ResultHandler handler) {
        Handlers().push_back({++lastToken, std::move(handler)});
        return lastToken;
    }
    static void UnsubscribeAdResult(int token) {
        auto& handlers = Handlers();
        for (size_t i = 0; i < handlers.size(); ++i)
            if (handlers[i].first == token) {
                handlers.erase(handlers.begin() + static_cast<long>(i));
                return;
            }
    }
    /// Calls every listener subscribed now (a listener may unsubscribe itself meanwhile).
    static void AdResult(bool isSuccess, int rewarded) {
        auto current = Handlers();
        for (auto& [token, handler] : current) handler(isSuccess, rewarded);
    }
    static bool HasListeners() { return !Handlers().empty(); }
    static void ClearListeners() { Handlers().clear(); }

private:
    static std::vector<std::pair<int, ResultHandler>>& Handlers() {
        static std::vector<std::pair<int, ResultHandler>> handlers;
        return handlers;
    }
    static inline int lastToken = 0;
};

}  // namespace game
