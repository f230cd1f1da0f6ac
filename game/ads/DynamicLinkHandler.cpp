/*
 * Listens for deep links while the component lives, moves each one to the main thread and logs it
 * there as received or ignored.
 */
#include "game/ads/DynamicLinkHandler.h"

#include "engine/services/DeepLinkService.h"

#include <algorithm>
#include <cctype>

namespace game {

void DynamicLinkHandler::Start() {
    auto* links = GetRuntime().Ctx().Find<engine::DeepLinkService>();
    if (!links) return;
    engine::MainThread* main = &GetRuntime().mainThread;
    // Captures the queue and not the component, which the static OnLinkReceived does not need.
    token = links->AddListener([main](const std::string& url) {
        main->Post([url] { OnLinkReceived(url); });
    });
}

void DynamicLinkHandler::OnDestroy() {
    if (!token) return;
    if (auto* links = GetRuntime().Ctx().Find<engine::DeepLinkService>()) links->RemoveListener(token);
    token = 0;
}

void DynamicLinkHandler::OnLinkReceived(const std::string& url) {
    std::string scheme = url.substr(0, std::char_traits<char>::length(Scheme));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != Scheme) {
        Log::Info("Ignored a link that is not {}: {}", Scheme, Log::Escape(url, 80));
        return;
    }
    Log::Info("Received dynamic link {0}", Log::Escape(url, LoggedLength));
}

}  // namespace game
