/*
 * Enters six component types in the engine's registry, the in-level gift included, each under a
 * string spelled like its class; a class and its string have to change together to keep that
 * match.
 */
#include "game/ads/RegisterAds.h"

#include "engine/reflect/Registry.h"
#include "game/ads/AdController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsInit.h"
#include "game/ads/BasicAdController.h"
#include "game/ads/DynamicLinkHandler.h"
#include "game/ads/NonGUIRewardedVideoAds.h"

namespace game {

void RegisterAds(engine::Registry& r) {
    r.Register<AdController>("AdController");
    r.Register<AdsManager>("AdsManager");
    r.Register<BasicAdController>("BasicAdController");
    r.Register<NonGUIRewardedVideoAds>("NonGUIRewardedVideoAds");
    r.Register<AnalyticsInit>("AnalyticsInit");
    r.Register<DynamicLinkHandler>("DynamicLinkHandler");
}

}  // namespace game
