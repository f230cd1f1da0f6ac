/*
 * Implements the renderer interface without pixels: textures are just sizes, and draw calls become
 * DrawRecords. A texture id is its position in the sizes list plus one, and entries are not
 * removed, so ids stay valid after ForgetTexturePaths. Draw calls append to the frame in progress,
 * which DoEndFrame turns into the last frame, so readers see finished frames.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/PngHeader.h"
#include "engine/render/Placeholder.h"

#include <algorithm>

namespace engine {

TextureId NullRenderer::LoadTexture(const std::string& path) {
    // Placeholders are remembered as well, so a missing file is logged once per path until the
    // paths are forgotten.
    if (auto it = byPath.find(path); it != byPath.end()) return it->second;
    TextureId id;
    if (auto size = ReadPngSize(path)) {
        sizes.push_back({float(size->width), float(size->height)});
        // Taken after the push, so the first texture gets id 1; TextureSize subtracts the one
        // again.
        id = TextureId{uint32_t(sizes.size())};
    } else {
        Log::Error("texture {}: missing or not a PNG; drawing a placeholder", Log::Escape(path));
        id = PlaceholderTexture();
    }
    byPath.emplace(path, id);
    return id;
}

TextureId NullRenderer::CreateTexture(int width, int height, const uint32_t* rgba) {
    // Null pixels are refused even though this renderer would not read them.
    if (width < 1 || height < 1 || width > 8192 || height > 8192 || !rgba) {
        Log::Error("texture of {}x{} pixels cannot be created", width, height);
        return {};
    }
    sizes.push_back({float(width), float(height)});
    return TextureId{uint32_t(sizes.size())};
}

Vector2 NullRenderer::TextureSize(TextureId id) const {
    if (!id.Valid() || id.value > sizes.size()) return {};
    return sizes[id.value - 1];
}

TextureId NullRenderer::PlaceholderTexture() {
    // Made on first request and then shared by every path that fails to load.
    if (!placeholder.Valid()) {
        auto pixels = PlaceholderPixels();
        placeholder = CreateTexture(kPlaceholderSize, kPlaceholderSize, pixels.data());
    }
    return placeholder;
}

Vector2 NullRenderer::MeasureText(const TextStyle& style, std::string_view text) {
    // Starting at one line gives empty text the height of a line. With size 20 and outline 1,
    // "ab\ncde" has 2 lines and a longest run of 3, so it measures 32 by 42.
    size_t lines = 1, longest = 0, run = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            run = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count code points, not bytes
            longest = std::max(longest, ++run);
        }
    }
    float pad = 2 * std::max(0.0f, style.outlineWidth);
    return {float(longest) * style.size * 0.5f + pad, float(lines) * style.size + pad};
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Warning("screenshot {}: the null renderer keeps no pixels", Log::Escape(path));
    return false;
}

std::vector<std::string> NullRenderer::LastFrameTexts() const {
    std::vector<std::string> texts;
    for (const DrawRecord& r : lastFrame)
        if (r.kind == DrawKind::Text) texts.push_back(r.text);
    return texts;
}

void NullRenderer::DoBeginFrame(Color) { frame.clear(); }

void NullRenderer::DoEndFrame() {
    // Swapping reuses both buffers. The clear then drops the older frame's records, which the swap
    // left in the working list.
    std::swap(frame, lastFrame);
    frame.clear();
    ++framesDrawn;
}

void NullRenderer::DoDrawTexture(const TextureDraw& d) {
    // The values follow DrawRecord's member order, with the empty braces standing for the text;
    // reordering that struct would break these lists.
    frame.push_back({DrawKind::Texture, d.texture, d.dst, d.tint, {}, d.angle, d.flipX, d.flipY});
}

void NullRenderer::DoDrawTiled(const TiledDraw& d) { frame.push_back({DrawKind::Tiled, d.texture, d.dst, d.tint, {}}); }

void NullRenderer::DoDrawShape(const ShapeDraw& d) {
    switch (d.kind) {
        case ShapeKind::Fill: frame.push_back({DrawKind::Fill, {}, d.dst, d.color, {}}); break;
        case ShapeKind::Outline: frame.push_back({DrawKind::Outline, {}, d.dst, d.color, {}}); break;
        case ShapeKind::Line: {
            // Keeps the line's bounding box, not its direction: from (10, 30) to (4, 5) gives x 4,
            // y 5, width 6, height 25.
            Rect box{std::min(d.from.x, d.to.x), std::min(d.from.y, d.to.y), std::fabs(d.to.x - d.from.x),
                     std::fabs(d.to.y - d.from.y)};
            frame.push_back({DrawKind::Line, {}, box, d.color, {}});
            break;
        }
    }
}

void NullRenderer::DoDrawText(const TextStyle& style, std::string_view text, Vector2 position, TextAlign align) {
    Vector2 size = MeasureText(style, text);
    Vector2 topLeft = position + AlignOffset(align, size);
    // Stores the aligned top-left corner, not the anchor passed in, and copies the text because
    // the record outlives this call.
    frame.push_back({DrawKind::Text, {}, {topLeft.x, topLeft.y, size.x, size.y}, style.color, std::string(text)});
}

}  // namespace engine
