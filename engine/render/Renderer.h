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

    /// Starts drawing the world into a layer of `width`×`height` art pixels cleared with `clear`; the draws
    /// that follow are in that layer's pixels until EndWorldLayer. False where the backend has no such
    /// layer: the world is then drawn straight onto the screen.
    bool BeginWorldLayer(int width, int height, Color clear) {
        Mix(width), Mix(height), Mix(clear);
        return probing || DoBeginWorldLayer(width, height, clear);
    }
    /// Copies the world layer onto the screen from its top-left corner, each art pixel `scale`×`scale`
    /// screen pixels (nearest), and draws on the screen again.
    void EndWorldLayer(int scale) {
        Mix(scale);
        if (!probing) DoEndWorldLayer(scale);
    }

    /// Until EndProbe, frames are not drawn: BeginFrame, the draws and EndFrame only add to a fingerprint
    /// of what the frame would show, so a screen that did not change need not be drawn or presented again.
    void BeginProbe() { probing = true; }
    /// The probed frame's fingerprint; drawing is real again.
    uint64_t EndProbe() {
        probing = false;
        return fingerprint;
    }
    /// The fingerprint of the frame drawn last (or being drawn): equal for frames that show the same.
    uint64_t Fingerprint() const { return fingerprint; }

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
        Mix(d);
        if (probing) return;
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
        Mix(d);
        if (probing) return;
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
        Mix(d);
        if (probing) return;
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
        Mix(style), Mix(text), Mix(position), Mix(int(align));
        if (probing) return;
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
    /// False where the backend has no world layer: the world is then drawn straight onto the screen.
    virtual bool DoBeginWorldLayer(int width, int height, Color clear) {
        (void)width, (void)height, (void)clear;
        return false;
    }
    virtual void DoEndWorldLayer(int scale) { (void)scale; }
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

    // FNV-1a over the values a frame is drawn from.
    void MixBytes(const void* data, size_t size);
    void Mix(float v) { MixBytes(&v, sizeof v); }
    void Mix(int v) { MixBytes(&v, sizeof v); }
    void Mix(Vector2 v) { Mix(v.x), Mix(v.y); }
    void Mix(const Rect& r) { Mix(r.x), Mix(r.y), Mix(r.width), Mix(r.height); }
    void Mix(Color c) { Mix(c.r), Mix(c.g), Mix(c.b), Mix(c.a); }
    void Mix(std::string_view text) { Mix(int(text.size())), MixBytes(text.data(), text.size()); }
    void Mix(const TextureDraw& d);
    void Mix(const TiledDraw& d);
    void Mix(const ShapeDraw& d);
    void Mix(const TextStyle& style);

    FrameStats current, last;
    Color frameTint = Color::White();
    uint64_t fingerprint = 0;
    bool probing = false;
};

}  // namespace engine
