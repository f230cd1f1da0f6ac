// The window and the renderer that draws it: the GPU's, or SDL's software renderer where the GPU's GL
// driver itself draws on the CPU.
#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace engine {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The GL driver's own name for itself; empty when the renderer is not a GL one.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Whether the system could give GL a GPU at all. Linux reaches every GPU driver through a device node
// (/dev/dri, or /dev/nvidia* for the vendor driver); without one GL can only rasterise on the CPU, and
// starting it just to read its name costs 100 to 170 ms of start-up and its libraries' memory.
bool MayHaveGpu() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        (void)entry;
        return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return true;
#endif
}

SDL_Renderer* CreateSoftware(SDL_Window* window) {
    // The window's surface straight to the display: SDL would otherwise upload it through a GL texture
    // each frame, which on a GPU-less machine brings the CPU rasteriser back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// The renderer `choice` asks for, with one info line naming it and why.
SDL_Renderer* CreateRenderer(SDL_Window* window, RendererChoice choice, bool vsync) {
    if (choice == RendererChoice::Software) {
        SDL_Renderer* renderer = CreateSoftware(window);
        if (renderer) Log::Info("Renderer: software (--renderer software)");
        return renderer;
    }
    if (choice == RendererChoice::Auto && !MayHaveGpu()) {
        if (SDL_Renderer* renderer = CreateSoftware(window)) {
            Log::Info("Renderer: software (no GPU device in /dev/dri, so GL would rasterise on the CPU; the software "
                      "renderer costs less)");
            return renderer;
        }
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        Log::Warning("window: no GPU renderer ({}); drawing with the software renderer", SDL_GetError());
        renderer = CreateSoftware(window);
        if (renderer) Log::Info("Renderer: software (there is no GPU renderer)");
        return renderer;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::string gl = GlRendererName(renderer);
    if (choice == RendererChoice::Gl) {
        Log::Info("Renderer: {} on {} (--renderer gl)", info.name, gl.empty() ? "an unnamed driver" : gl);
        return renderer;
    }
    if (!IsSoftwareRasteriser(gl)) {
        Log::Info("Renderer: {} on {} (a GPU)", info.name, gl.empty() ? "an unnamed driver" : gl);
        return renderer;
    }
    // A GL driver that rasterises on the CPU pays for a full-screen GL pipeline in threads of its own;
    // SDL's software renderer copies the small world layer up and draws the interface for less.
    SDL_DestroyRenderer(renderer);
    SDL_Renderer* fallback = CreateSoftware(window);
    if (fallback) {
        Log::Info("Renderer: software (the GL driver {} rasterises on the CPU; the software renderer costs less)", gl);
        return fallback;
    }
    Log::Warning("window: the software renderer failed ({}); drawing with GL on {}", SDL_GetError(), gl);
    return SDL_CreateRenderer(window, -1, flags);
}

}  // namespace

std::unique_ptr<WindowRenderer> CreateSdlWindowRenderer(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("window: cannot start video ({})", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; drawn at the screen's own density, not blown up from CSS pixels.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::clamp(options.width, 1, 16384), std::clamp(options.height, 1, 16384), flags);
    if (!window) {
        Log::Error("window: cannot open ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = CreateRenderer(window, options.renderer, options.vsync);
    if (!renderer) {
        Log::Error("window: cannot make a renderer ({})", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(window, renderer, nullptr);
}

}  // namespace engine
