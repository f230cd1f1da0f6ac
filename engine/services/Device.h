#pragma once
// The device the game runs on: vibration, external links, the platform's name.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    /// Rumbles the first gamepad where there is one (desktops have no vibration motor).
    std::function<void()> vibrate;
    /// Opens an http or https link in the browser; any other scheme is refused.
    bool OpenUrl(std::string_view url) const;
    /// "Linux", "Windows", "Android", … as the platform reports itself.
    std::string PlatformName() const;
    bool IsAndroid() const { return PlatformName() == "Android"; }
    void Vibrate() const {
        if (vibrate) vibrate();
    }
};

}  // namespace engine
