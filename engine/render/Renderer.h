#pragma once
// The renderer the game's draw pass calls each frame. Screen space is in pixels, origin top-left, y down;
// a screen Rect's x, y is its top-left corner. Backends: SDL (window or offscreen surface) and null.
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One textured quad: `src` in texture pixels (an empty rect means the whole texture), `dst` in screen
/// pixels, `angle` in degrees clockwise on screen about `pivot` (0..1 across dst, from its top-left).
struct TextureDraw {
    TextureId texture;
    Rect src;
    Rect dst;
    float angle = 0;
    Vector2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
    Color tint = Color::White();
};

/// A texture repeated across `dst`, each repeat `tileSize` screen pixels (zero: the size of `src`).
/// `offset` shifts where the texture is sampled, in repeats (0..1 wraps; x right, y down in the texture),
/// so increasing offset.x scrolls the picture to the left.
struct TiledDraw {
    TextureId texture;
    Rect src;
    Rect dst;
    Vector2 offset;
    Vector2 tileSize;
    Color tint = Color::White();
};

enum class ShapeKind { Fill, Outline, Line };

struct ShapeDraw {
    ShapeKind kind = ShapeKind::Fill;
    Rect dst;              // Fill and Outline
    Vector2 from, to;      // Line
    float thickness = 1;   // Outline, in pixels
    Color color = Color::White();
};

class Renderer {
public:
    virtual ~Renderer() = default;
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts a frame by clearing the whole screen.
    void BeginFrame(Color clear);
    /// Ends the frame: presents it in a window, keeps it for ReadPixels and SaveScreenshot.
    void EndFrame();
    /// The size of what is drawn on, in pixels (the window's drawable area or the offscreen surface).
    virtual Vector2 ScreenSize() const = 0;

    /// A PNG loaded once per path (nearest filtering). A missing or unreadable file logs one error line
    /// and gives the placeholder texture.
    virtual TextureId LoadTexture(const std::string& path) = 0;
    /// A texture from `width`×`height` pixels packed 0xRRGGBBAA, row by row from the top. Gives an invalid
    /// id (and logs) for sizes outside 1..8192.
    virtual TextureId CreateTexture(int width, int height, const uint32_t* rgba) = 0;
    /// Size in pixels; zero for an unknown id.
    virtual Vector2 TextureSize(TextureId id) const = 0;
    /// Makes LoadTexture read each file again (a reload after an edit); textures loaded so far stay.
    virtual void ForgetTexturePaths() {}
    /// The magenta and black checker that stands in for textures that could not be loaded.
    virtual TextureId PlaceholderTexture() = 0;

    void DrawTexture(TextureId id, const Rect& src, const Rect& dst, float angle = 0,
                     Vector2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false,
                     Color tint = Color::White()) {
        Draw(TextureDraw{id, src, dst, angle, pivot, flipX, flipY, tint});
    }
    void Draw(const TextureDraw& d) {
        ++current.sprites;
        if (frameTint == Color::White()) return DoDrawTexture(d);
        TextureDraw tinted = d;
        tinted.tint = Tinted(d.tint);
        DoDrawTexture(tinted);
    }
    void DrawTiled(TextureId id, const Rect& src, const Rect& dst, Vector2 offset, Vector2 tileSize = {},
                   Color tint = Color::White()) {
        Draw(TiledDraw{id, src, dst, offset, tileSize, tint});
    }
    void Draw(const TiledDraw& d) {
        ++current.sprites;
        if (frameTint == Color::White()) return DoDrawTiled(d);
        TiledDraw tinted = d;
        tinted.tint = Tinted(d.tint);
        DoDrawTiled(tinted);
    }
    void FillRect(const Rect& dst, Color color) { Draw(ShapeDraw{ShapeKind::Fill, dst, {}, {}, 1, color}); }
    void DrawRectOutline(const Rect& dst, Color color, float thickness = 1) {
        Draw(ShapeDraw{ShapeKind::Outline, dst, {}, {}, thickness, color});
    }
    void DrawLine(Vector2 from, Vector2 to, Color color) {
        Draw(ShapeDraw{ShapeKind::Line, {}, from, to, 1, color});
    }
    void Draw(const ShapeDraw& d) {
        ++current.shapes;
        if (frameTint == Color::White()) return DoDrawShape(d);
        ShapeDraw tinted = d;
        tinted.color = Tinted(d.color);
        DoDrawShape(tinted);
    }

    /// Draws text with its box placed at `position` by `align`. '\n' starts a new line; lines align
    /// within the box by the horizontal part of `align`. Colour alpha fades without re-rendering.
    void DrawText(const TextStyle& style, std::string_view text, Vector2 position,
                  TextAlign align = TextAlign::TopLeft) {
        ++current.texts;
        if (frameTint == Color::White()) return DoDrawText(style, text, position, align);
        TextStyle tinted = style;
        tinted.color = Tinted(style.color);
        tinted.outlineColor = Tinted(style.outlineColor);
        tinted.gradientTop = Tinted(style.gradientTop);
        tinted.gradientBottom = Tinted(style.gradientBottom);
        DoDrawText(tinted, text, position, align);
    }
    /// The size of the text's box in pixels, outline included.
    virtual Vector2 MeasureText(const TextStyle& style, std::string_view text) = 0;

    /// The last finished frame (or the current one while drawing), 0xRRGGBBAA row by row from the top;
    /// empty where the backend keeps no pixels.
    virtual std::vector<uint32_t> ReadPixels() = 0;
    /// Writes the last drawn frame to a PNG file; false (and a log line) if that fails.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    /// A colour every later draw is multiplied by (lighting of the world pass); white draws as asked.
    /// BeginFrame resets it to white.
    void SetTint(Color c) { frameTint = c; }
    Color Tint() const { return frameTint; }

    /// Draw calls of the frame being drawn and of the last finished frame.
    const FrameStats& CurrentFrameStats() const { return current; }
    const FrameStats& LastFrameStats() const { return last; }

protected:
    virtual void DoBeginFrame(Color clear) = 0;
    virtual void DoEndFrame() = 0;
    virtual void DoDrawTexture(const TextureDraw& d) = 0;
    virtual void DoDrawTiled(const TiledDraw& d) = 0;
    virtual void DoDrawShape(const ShapeDraw& d) = 0;
    virtual void DoDrawText(const TextStyle& style, std::string_view text, Vector2 position, TextAlign align) = 0;
    /// Backends count their text cache misses here.
    void CountTextRender() { ++current.textRenders; }

private:
    Color Tinted(Color c) const {
        return {c.r * frameTint.r, c.g * frameTint.g, c.b * frameTint.b, c.a * frameTint.a};
    }

    FrameStats current, last;
    Color frameTint = Color::White();
};

}  // namespace engine
