#include "game/ads/Analytics.h"

#include "engine/core/Log.h"

#include <fstream>

namespace game {

void Analytics::SetOutputFile(std::string path) { outputFile = std::move(path); }

void Analytics::LogEvent(const std::string& name, const nlohmann::json& parameters) {
    nlohmann::json event = {{"event", name}, {"parameters", parameters}};
    lastEvent = event;
    ++eventCount;
    if (outputFile.empty()) return;
    std::ofstream out(outputFile, std::ios::app);
    if (!out) {
        engine::Log::Warning("cannot write analytics to {}", outputFile);
        return;
    }
    out << event.dump() << "\n";
}

}  // namespace game
