#include "engine/services/Device.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

bool Device::OpenUrl(std::string_view url) const {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("refused to open a link that is not http or https: {}", Log::Escape(url));
        return false;
    }
    // A string_view need not end in a zero, so it is copied for the C call.
    return SDL_OpenURL(std::string(url).c_str()) == 0;
}

std::string Device::PlatformName() const { return SDL_GetPlatform(); }

}  // namespace engine
