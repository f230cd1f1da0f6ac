#pragma once
// Which renderer draws a window: the command line's --renderer, and how a GL driver that runs on the CPU
// is told apart.
#include <optional>
#include <string_view>

namespace engine {

/// `Auto` takes the GPU's renderer, unless its GL driver is a software rasteriser: then SDL's software
/// renderer, which draws this game's frames (a small world layer scaled up, the interface over it) for
/// less CPU and memory.
enum class RendererChoice { Auto, Software, Gl };

/// "auto", "software", "gl" → the choice; nothing for any other text.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
/// Whether a GL_RENDERER string names a rasteriser that runs on the CPU (llvmpipe, softpipe, ...).
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace engine
