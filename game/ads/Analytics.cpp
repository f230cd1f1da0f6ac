/*
 * Records the latest event and raises the count before looking up the service, so both change even
 * without one.
 */
#include "game/ads/Analytics.h"

#include "engine/services/AnalyticsService.h"

namespace game {

void Analytics::LogEvent(Runtime& runtime, const std::string& name, const nlohmann::json& parameters) {
    lastEvent = {{"event", name}, {"parameters", parameters}};
    ++eventCount;
    if (auto* service = runtime.Ctx().Find<engine::AnalyticsService>()) service->LogEvent(name, parameters);
}

}  // namespace game
