#pragma once
// The SDL backends of the renderer: a window, or an offscreen software surface that needs no display.
// No SDL header is included here; the app and input layers reach the window through NativeWindow().
#include "engine/render/Renderer.h"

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
};

/// A renderer that draws into a window.
class WindowRenderer : public Renderer {
public:
    /// The SDL_Window*, for the input and app layers only.
    virtual void* NativeWindow() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
};

/// Opens a window with a renderer; null (and a log line) when there is no display or it fails.
std::unique_ptr<WindowRenderer> CreateSdlWindowRenderer(const WindowOptions& options);
/// A software renderer on a 32-bit RGBA surface of `width`×`height` pixels; works with no display.
/// Null (and a log line) for sizes outside 1..8192.
std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height);

}  // namespace engine
