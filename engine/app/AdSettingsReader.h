#pragma once
// The advertising stand-in's settings from the project settings' "ads" section:
//   "ads": {"fillRate": 1, "latency": 0.5, "rewardedLength": 5, "interstitialLength": 3, "rewardAmount": 10,
//           "rewardType": "coins", "testUnitIds": {"banner": "...", "interstitial": "...", ...}}
// Missing or unusable values keep their defaults (an unusable one logs a warning).
#include "engine/services/AdTypes.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {
AdSettings ReadAdSettings(const nlohmann::json& project);
}
