#pragma once
// A renderer that draws nothing: headless runs and tests. It records the calls of the last finished
// frame so tests can assert on what would have been drawn.
#include "engine/render/Renderer.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

enum class DrawKind { Texture, Tiled, Fill, Outline, Line, Text };

struct DrawRecord {
    DrawKind kind = DrawKind::Texture;
    TextureId texture;   // Texture, Tiled
    Rect dst;            // every kind; for Text the measured box
    Color color;         // tint, shape colour or text colour
    std::string text;    // Text
    float angle = 0;     // Texture
    bool flipX = false, flipY = false;
};

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(Vector2 size = {1280, 720}) : screenSize(size) {}

    Vector2 ScreenSize() const override { return screenSize; }
    void SetScreenSize(Vector2 size) { screenSize = size; }

    /// Reads only the PNG header for the size; a missing or malformed file gives the placeholder.
    TextureId LoadTexture(const std::string& path) override;
    void ForgetTexturePaths() override { byPath.clear(); }
    TextureId CreateTexture(int width, int height, const uint32_t* rgba) override;
    Vector2 TextureSize(TextureId id) const override;
    TextureId PlaceholderTexture() override;

    /// An estimate from the style (half the pixel size per character, one pixel size per line): the null
    /// renderer opens no fonts.
    Vector2 MeasureText(const TextStyle& style, std::string_view text) override;
    std::vector<uint32_t> ReadPixels() override { return {}; }
    bool SaveScreenshot(const std::string& path) override;

    /// The calls of the last finished frame, in order.
    const std::vector<DrawRecord>& LastFrame() const { return lastFrame; }
    /// The texts drawn in the last finished frame.
    std::vector<std::string> LastFrameTexts() const;
    int FramesDrawn() const { return framesDrawn; }

protected:
    void DoBeginFrame(Color clear) override;
    void DoEndFrame() override;
    void DoDrawTexture(const TextureDraw& d) override;
    void DoDrawTiled(const TiledDraw& d) override;
    void DoDrawShape(const ShapeDraw& d) override;
    void DoDrawText(const TextStyle& style, std::string_view text, Vector2 position, TextAlign align) override;

private:
    Vector2 screenSize;
    std::vector<Vector2> sizes;  // by texture id - 1
    std::unordered_map<std::string, TextureId> byPath;
    TextureId placeholder;
    std::vector<DrawRecord> frame, lastFrame;
    int framesDrawn = 0;
};

}  // namespace engine
