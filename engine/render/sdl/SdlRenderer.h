#pragma once
// The SDL renderer behind CreateSdlWindowRenderer and CreateOffscreenRenderer. Internal to the SDL
// backend: only files in engine/render/sdl include it.
#include "engine/render/sdl/ScaledCopies.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/render/sdl/SdlText.h"
#include "engine/render/sdl/UniformBlend.h"

#include <SDL.h>

#include <cstdint>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlRenderer final : public WindowRenderer {
public:
    /// Takes ownership of everything given. In window mode `surface` is null; a GL renderer draws each
    /// frame into a target texture first, so the last frame can still be read after it was presented (the
    /// software renderer's window surface keeps it anyway).
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface);
    ~SdlRenderer() override;

    Vector2 ScreenSize() const override;
    TextureId LoadTexture(const std::string& path) override;
    void ForgetTexturePaths() override { byPath.clear(); }
    TextureId CreateTexture(int width, int height, const uint32_t* rgba) override;
    Vector2 TextureSize(TextureId id) const override;
    TextureId PlaceholderTexture() override;
    Vector2 MeasureText(const TextStyle& style, std::string_view text) override;
    std::vector<uint32_t> ReadPixels() override;
    bool SaveScreenshot(const std::string& path) override;
    void* NativeWindow() const override { return window; }
    void SetFullscreen(bool fullscreen) override;
    std::string BackendName() const override;

protected:
    void DoBeginFrame(Color clear) override;
    void DoEndFrame() override;
    bool DoBeginWorldLayer(int width, int height, Color clear) override;
    void DoEndWorldLayer(int scale) override;
    void DoDrawTexture(const TextureDraw& d) override;
    void DoDrawTiled(const TiledDraw& d) override;
    void DoDrawShape(const ShapeDraw& d) override;
    void DoDrawText(const TextStyle& style, std::string_view text, Vector2 position, TextAlign align) override;

private:
    struct Texture {
        SDL_Texture* texture = nullptr;  // null while a file's texture is unloaded
        int width = 0, height = 0;
        std::string path;      // the file it is loaded from again after it was unloaded ("" if made)
        uint64_t lastDrawn = 0;  // SDL ticks
    };
    /// The texture to draw with `id`, loaded again from its file if it was unloaded; null when none.
    const Texture* Find(TextureId id);
    TextureId Add(SDL_Texture* texture, int width, int height);
    /// Unloads file textures not drawn for a while, least recently drawn first, until `incoming` more
    /// bytes fit the budget.
    void UnloadIdleTextures(size_t incoming);
    SDL_Texture* TextureFromFile(const std::string& path, int& width, int& height, std::string& why);
    void EnsureFrameTarget();
    /// The frame's clear, held back until something draws on the screen: a world layer that covers the
    /// whole screen makes it unnecessary.
    void FlushClear();
    /// The software renderer's world layer onto its surface by whole rows; false where it cannot be done.
    bool ScaleUpWorldLayer(int scale);
    bool ReadPixelsAs(uint32_t format, std::vector<uint32_t>& out);
    /// The software renderer's screen surface, all queued drawing landed on it, when draws may write it
    /// directly (on the screen, no clip, no scale, no viewport offset); else null.
    SDL_Surface* DirectScreen();
    /// A large unrotated draw of one colour blended through UniformBlend; false where it does not apply.
    bool DrawUniformTexture(const TextureDraw& d, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst);

    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Surface* surface;
    bool software = false;               // SDL's software renderer (offscreen, or a window's surface)
    SDL_Texture* frameTarget = nullptr;  // window mode with a GL renderer
    SDL_Texture* worldTarget = nullptr;  // the world in art pixels, scaled up onto the screen
    int worldWidth = 0, worldHeight = 0;
    Uint32 worldFormat = 0;
    std::vector<uint32_t> worldPixels;  // the world layer read back for ScaleUpWorldLayer
    bool clearPending = false;
    Color pendingClear;
    bool inWorldLayer = false;
    int targetWidth = 0, targetHeight = 0;
    std::vector<Texture> textures;  // by id - 1
    std::unordered_map<std::string, TextureId> byPath;
    size_t fileTextureBytes = 0;  // of the file textures loaded now
    TextureId placeholder;
    std::unique_ptr<SdlText> text;
    ScaledCopies scaledCopies{8u << 20};  // a software window's stretched interface images
    UniformBlend uniformBlend;            // the software renderer's large draws of one colour
};

}  // namespace engine
