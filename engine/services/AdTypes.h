#pragma once
// What the advertising stand-in deals in: formats, the events an advertisement reports, and its settings.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat : unsigned char { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr size_t AdFormatCount = 5;
/// "banner", "interstitial", "rewarded", "rewarded interstitial", "app open".
std::string_view AdFormatName(AdFormat format);

enum class AdEventType : unsigned char {
    Loaded,
    FailedToLoad,   ///< message
    Opening,        ///< on screen (full-screen formats), or a banner tapped
    Impression,
    Paid,           ///< currency, valueMicros
    EarnedReward,   ///< amount, rewardType
    Closed,         ///< off screen again
    FailedToShow,   ///< message
};

struct AdEvent {
    AdEventType type = AdEventType::Loaded;
    AdFormat format = AdFormat::Banner;
    std::string message;
    double amount = 0;
    std::string rewardType;
    std::string currency;
    int64_t valueMicros = 0;
};

/// Called on the service's worker thread (or, when advertising is off, on the thread that asked).
using AdListener = std::function<void(const AdEvent&)>;

struct AdSettings {
    bool enabled = true;           ///< false: every load fails at once and nothing is ever drawn
    double fillRate = 1.0;         ///< share of loads that get an advertisement, 0..1
    double latency = 0.5;          ///< seconds a load takes
    double rewardedLength = 5;     ///< seconds a rewarded advertisement runs before it pays
    double interstitialLength = 3; ///< seconds before an interstitial can be closed
    double rewardAmount = 10;
    std::string rewardType = "coins";
    /// The stand-in's published test unit identifiers, by format.
    std::array<std::string, AdFormatCount> testUnitIds{"test/banner", "test/interstitial", "test/rewarded",
                                                        "test/rewarded-interstitial", "test/app-open"};

    static AdSettings Off() {
        AdSettings s;
        s.enabled = false;
        return s;
    }
    const std::string& TestUnitId(AdFormat f) const { return testUnitIds[static_cast<size_t>(f)]; }
};

/// Applies the text of the --ads option to `settings`: "off", "on", or comma-separated key=value pairs
/// (fill=0..1, latency=seconds, rewarded=seconds, interstitial=seconds). Empty on success, else the
/// message that says what is wrong.
std::string ApplyAdOption(std::string_view text, AdSettings& settings);

}  // namespace engine
