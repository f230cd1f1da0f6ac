#pragma once
// The SDL backends of the renderer: a window, or an offscreen software surface that needs no display.
// No SDL header is included here; the app and input layers reach the window through NativeWindow().
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Skipjack";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;  // borderless at the desktop's resolution
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
};

/// A renderer that draws into a window.
class WindowRenderer : public Renderer {
public:
    /// The SDL_Window*, for the input and app layers only.
    virtual void* NativeWindow() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    /// "software" or the GL renderer SDL made ("opengl", "opengles2", ...).
    virtual std::string BackendName() const = 0;
};

/// Opens a window with the renderer `options.renderer` asks for (one info line names it and why); null
/// (and a log line) when there is no display or it fails.
std::unique_ptr<WindowRenderer> CreateSdlWindowRenderer(const WindowOptions& options);
/// A software renderer on a 32-bit RGBA surface of `width`×`height` pixels; works with no display.
/// Null (and a log line) for sizes outside 1..8192.
std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height);

}  // namespace engine
