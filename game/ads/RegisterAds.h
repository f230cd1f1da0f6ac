#pragma once

namespace engine {
class Registry;
}

namespace game {
/// Advertising and service start-up: AdController, AdsManager, BasicAdController, the in-level gift,
/// AnalyticsInit and DynamicLinkHandler.
void RegisterAds(engine::Registry& registry);
}  // namespace game
