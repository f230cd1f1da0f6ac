#pragma once
// The game's analytics events. They reach the run's analytics service (one JSON line each in
// analytics.jsonl in the data folder) once AnalyticsInit has started it; before that, or when its
// dependency check failed, they have no effect beyond the counters kept here for diagnostics.
#include "game/common/EngineTypes.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game {

class Analytics {
public:
    // The service's predefined names.
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventPostScore = "post_score";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterCharacter = "character";
    static constexpr const char* ParameterScore = "score";

    static void LogEvent(Runtime& runtime, const std::string& name,
                         const nlohmann::json& parameters = nlohmann::json::object());

    static inline nlohmann::json lastEvent;  ///< the last event asked for, sent or not
    static inline int eventCount = 0;
};

}  // namespace game
