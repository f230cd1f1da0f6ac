/*
 * Starts from a default AdSettings and overwrites a field only when its key holds a usable value.
 * Numbers pass through ReadAdSeconds, which checks their range and logs rejects; strings of
 * another type are skipped silently.
 */
#include "engine/app/AdSettingsReader.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {
namespace {

// Both bounds are allowed. `out` arrives holding the default, so a fillRate of 1.5 is logged along
// with the value kept. The is_number test must come first, since get<double> throws on a string.
void ReadAdSeconds(const nlohmann::json& ads, const char* key, double least, double most, double& out) {
    if (!ads.contains(key)) return;
    const auto& v = ads[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < least || v.get<double>() > most) {
        Log::Warning("project.json: ads.{} must be a number from {} to {}; {} is kept", key, least, most, out);
        return;
    }
    out = v.get<double>();
}

}  // namespace

AdSettings ReadAdSettings(const nlohmann::json& project) {
    AdSettings s;
    if (!project.is_object() || !project.contains("ads") || !project["ads"].is_object()) return s;
    const auto& ads = project["ads"];
    ReadAdSeconds(ads, "fillRate", 0, 1, s.fillRate);
    ReadAdSeconds(ads, "latency", 0, 600, s.latency);
    ReadAdSeconds(ads, "rewardedLength", 0, 600, s.rewardedLength);
    ReadAdSeconds(ads, "interstitialLength", 0, 600, s.interstitialLength);
    ReadAdSeconds(ads, "rewardAmount", 0, 1e9, s.rewardAmount);
    if (ads.contains("rewardType") && ads["rewardType"].is_string()) s.rewardType = ads["rewardType"].get<std::string>();
    if (ads.contains("testUnitIds") && ads["testUnitIds"].is_object()) {
        const auto& ids = ads["testUnitIds"];
        // keys[i] fills testUnitIds[i], so this list must keep that array's order and have
        // AdFormatCount entries.
        static constexpr const char* keys[] = {"banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen"};
        for (size_t i = 0; i < AdFormatCount; ++i)
            if (ids.contains(keys[i]) && ids[keys[i]].is_string()) s.testUnitIds[i] = ids[keys[i]].get<std::string>();
    }
    return s;
}

}  // namespace engine
