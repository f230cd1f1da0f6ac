/*
 * Names the advertisement formats and turns the text of the --ads option into settings. The option
 * is parsed pair by pair into a copy that replaces the caller's settings only once every pair has
 * passed.
 */
#include "engine/services/AdTypes.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded interstitial";
        case AdFormat::AppOpen: return "app open";
    }
    // Reached only by a value outside the enumeration.
    return "advertisement";
}

namespace {

bool ReadAdNumber(std::string_view text, double& out) {
    // strtod needs a terminated string, which a view does not promise.
    std::string s(text);
    if (s.empty() || s.size() > 32) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The whole text must be used up, so "0.5x" fails, as do "inf" and "nan".
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

std::string ApplyAdOption(std::string_view text, AdSettings& settings) {
    if (text == "off") {
        settings.enabled = false;
        return {};
    }
    if (text == "on") {
        settings.enabled = true;
        return {};
    }
    // An error midway leaves the caller's settings untouched: "fill=0.5,latency=900" changes
    // nothing, although its first pair is valid.
    AdSettings next = settings;
    // Giving values also switches advertising on, and so does an empty text.
    next.enabled = true;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view pair = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        size_t eq = pair.find('=');
        // An empty pair, as in "fill=1,,latency=2", ends here, while a single trailing comma is
        // accepted. A repeated key keeps its last value.
        if (eq == std::string_view::npos) return "expected key=value, got \"" + std::string(pair.substr(0, 40)) + "\"";
        std::string_view key = pair.substr(0, eq);
        double value = 0;
        if (!ReadAdNumber(pair.substr(eq + 1), value))
            return "expected a number for " + std::string(key.substr(0, 40));
        if (key == "fill") {
            if (value < 0 || value > 1) return "fill must lie from 0 to 1";
            next.fillRate = value;
        } else if (key == "latency" || key == "rewarded" || key == "interstitial") {
            if (value < 0 || value > 600) return std::string(key) + " must lie from 0 to 600 seconds";
            (key == "latency" ? next.latency : key == "rewarded" ? next.rewardedLength : next.interstitialLength) = value;
        } else {
            return "unknown key \"" + std::string(key.substr(0, 40)) + "\" (fill, latency, rewarded, interstitial)";
        }
    }
    settings = next;
    return {};
}

}  // namespace engine
