/*
 * Matches a renderer name exactly, case included, and finds known CPU rasterisers by searching for
 * their names anywhere in a GL renderer string.
 */
#include "engine/render/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "software") return RendererChoice::Software;
    if (text == "gl") return RendererChoice::Gl;
    return std::nullopt;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // Lowering lets "SwiftShader" match "swiftshader"; the unsigned char parameter is needed
    // because tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace engine
