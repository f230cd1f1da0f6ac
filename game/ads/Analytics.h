#pragma once
// The game's analytics events, appended as JSON lines to analytics.jsonl in the data folder.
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

    /// Where events go; empty: nowhere (events are still counted and kept as the last event).
    static void SetOutputFile(std::string path);
    static void LogEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());

    static inline nlohmann::json lastEvent;
    static inline int eventCount = 0;

private:
    static inline std::string outputFile;
};

}  // namespace game
