/*
 * Turns a styled string into a texture: Get builds a key from style and text, answers from the
 * cache when it can, and otherwise picks a font, draws the glyphs into a surface and uploads that.
 * Surfaces are brought to ARGB8888 on the way, so that Shade can edit pixels as 32-bit words. A
 * failed render is cached as an empty entry and a failed font file is remembered by path, so
 * neither is retried each frame. An SdlText must be destroyed before its SDL renderer, because its
 * cache owns textures made with it.
 */
#include "engine/render/sdl/SdlText.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

constexpr size_t kMaxOpenFonts = 64;
constexpr int kMaxFontSize = 512;

// SDL_ttf is started by the first text system and stopped with the last one.
int ttfUsers = 0;

// The count rises only on success, so after a failed start the next text system tries again. A
// caller that got false must not call ReleaseTtf, or the count would fall out of step.
bool AcquireTtf() {
    if (ttfUsers == 0 && TTF_Init() != 0) {
        Log::Error("text: SDL_ttf failed to start: {}", TTF_GetError());
        return false;
    }
    ++ttfUsers;
    return true;
}

void ReleaseTtf() {
    if (--ttfUsers == 0) TTF_Quit();
}

SDL_Color Opaque(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255}; }

// Multiplies each pixel's alpha by `alpha` and, when `rgb` is given, paints its colour; the surface is ARGB8888.
void Shade(SDL_Surface* s, const Color* top, const Color* bottom, float alpha) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        Color c{};
        // The top row gets 0 and the bottom row 1: with 5 rows, row 2 lies at 2/4 = 0.5. A surface
        // one row high takes the top colour, which also avoids dividing by zero.
        if (top) c = Color::Lerp(*top, *bottom, s->h > 1 ? float(y) / float(s->h - 1) : 0.0f);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x];
            // Alpha holds the glyph's coverage, so it is scaled rather than replaced, which keeps
            // smooth edges. Adding 0.5 rounds to nearest: 255 at half alpha gives 127.5 + 0.5 =
            // 128.
            uint32_t a = uint32_t(float(p >> 24) * alpha * (top ? math::Clamp01(c.a) : 1.0f) + 0.5f);
            if (top) p = (uint32_t(ToByte(c.r)) << 16) | (uint32_t(ToByte(c.g)) << 8) | ToByte(c.b);
            row[x] = (std::min<uint32_t>(a, 255) << 24) | (p & 0xFFFFFF);
        }
    }
    SDL_UnlockSurface(s);
}

// Consumes its argument: a surface in another format is freed whether or not the conversion
// worked, so the caller owns just the result. Null passes through, so a failed render can be
// handed straight in.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

}  // namespace

TextTexture& TextTexture::operator=(TextTexture&& o) noexcept {
    if (this != &o) {
        if (texture) SDL_DestroyTexture(texture);
        texture = std::exchange(o.texture, nullptr);
        width = o.width;
        height = o.height;
    }
    return *this;
}

TextTexture::~TextTexture() {
    if (texture) SDL_DestroyTexture(texture);
}

SdlText::SdlText(SDL_Renderer* target) : renderer(target), ttfReady(AcquireTtf()) {}

SdlText::~SdlText() {
    // Fonts have to be closed while SDL_ttf still runs, hence before ReleaseTtf, which may shut it
    // down.
    cache.Clear();
    for (auto& [k, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    if (ttfReady) ReleaseTtf();
}

TTF_Font* SdlText::Font(const std::string& path, int size) {
    auto id = std::make_pair(path, size);
    if (auto it = fonts.find(id); it != fonts.end()) return it->second;
    // A full table is emptied at once, so a font pointer obtained before this call may dangle
    // afterwards. Get uses its font within a single call and does not store it.
    if (fonts.size() >= kMaxOpenFonts) {
        for (auto& [k, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) return nullptr;
    fonts.emplace(std::move(id), font);
    return font;
}

TTF_Font* SdlText::ResolveFont(const TextStyle& style) {
    if (!ttfReady) return nullptr;
    int size = std::clamp(style.size, 1, kMaxFontSize);
    const std::string candidates[] = {style.font, kDefaultFont, kFallbackFont};
    for (const std::string& path : candidates) {
        // A path that failed once is skipped at every size, so its error is logged once and later
        // calls go straight to the next candidate.
        if (path.empty() || failedFonts.count(path)) continue;
        if (TTF_Font* font = Font(path, size)) return font;
        Log::Error("font {}: cannot open ({}); using a fallback", Log::Escape(path), TTF_GetError());
        failedFonts.insert(path);
    }
    return nullptr;
}

SDL_Surface* SdlText::Render(TTF_Font* font, const TextStyle& style, std::string_view text, TextAlign align) {
    std::string s(text);
    bool multiline = s.find('\n') != std::string::npos;
    int column = int(align) % 3;
    // Alignment is state of the shared font, so it is set before rendering instead of relying on
    // what the last text left. The remainder picks the column: 4 % 3 = 1 is centred.
    TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    // A wrap width of 0 breaks lines at newlines only, never at a pixel width.
    auto render = [&](SDL_Color c) {
        return ToArgb(multiline ? TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), c, 0)
                                : TTF_RenderUTF8_Blended(font, s.c_str(), c));
    };
    TTF_SetFontOutline(font, 0);
    // With a gradient the colour given here does not matter: Shade overwrites it and keeps the
    // coverage in alpha.
    SDL_Surface* fill = render(style.gradient ? SDL_Color{255, 255, 255, 255} : Opaque(style.color));
    if (!fill) return nullptr;
    if (style.gradient) Shade(fill, &style.gradientTop, &style.gradientBottom, 1.0f);

    // SDL_ttf outlines in whole pixels, so 0.4 draws none and 1.5 becomes 2.
    int outline = int(std::lround(std::clamp(style.outlineWidth, 0.0f, 32.0f)));
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
        SDL_Surface* under = render(Opaque(style.outlineColor));
        TTF_SetFontOutline(font, 0);
        if (under) {
            // The outline is faded before the fill is blended over it, so its alpha leaves the
            // fill at full strength. The outlined surface is larger by the outline on each side,
            // hence the offset of the fill. If the outline fails to render, the plain fill is
            // returned.
            if (style.outlineColor.a < 1) Shade(under, nullptr, nullptr, math::Clamp01(style.outlineColor.a));
            SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
            SDL_Rect at{outline, outline, fill->w, fill->h};
            SDL_BlitSurface(fill, nullptr, under, &at);
            SDL_FreeSurface(fill);
            fill = under;
        }
    }
    return fill;
}

const TextTexture* SdlText::Get(const TextStyle& style, std::string_view text, TextAlign align, bool& rendered) {
    rendered = false;
    if (text.empty()) return nullptr;
    if (text.size() > kMaxTextBytes) text = text.substr(0, kMaxTextBytes);

    key.clear();
    bool multiline = text.find('\n') != std::string_view::npos;
    // Alignment enters the key only for multi-line text, since a single line looks the same in all
    // columns and can share one texture. Colour alpha is forced to 255 so that a fade does not
    // fill the cache with copies. The text comes last, so whatever it contains cannot be taken for
    // a style field.
    fmt::format_to(std::back_inserter(key), "{}\x1f{}\x1f{:08x}\x1f{}\x1f{:08x}\x1f{:d}\x1f{:08x}\x1f{:08x}\x1f{}\x1f",
                   style.font, style.size, PackRgba(style.color) | 0xFF, style.outlineWidth,
                   PackRgba(style.outlineColor), style.gradient, style.gradient ? PackRgba(style.gradientTop) : 0,
                   style.gradient ? PackRgba(style.gradientBottom) : 0, multiline ? int(align) % 3 : 0);
    key.append(text);
    if (TextTexture* hit = cache.Find(key)) return hit->texture ? hit : nullptr;

    TTF_Font* font = ResolveFont(style);
    if (!font) return nullptr;
    SDL_Surface* surface = Render(font, style, text, align);
    if (!surface) {
        Log::Error("text \"{}\": cannot render ({})", Log::Escape(text, 60), TTF_GetError());
        cache.Insert(key, TextTexture());  // remembered, so a failing text logs once
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("text \"{}\": cannot make a texture ({})", Log::Escape(text, 60), SDL_GetError());
        cache.Insert(key, TextTexture());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    rendered = true;
    return &cache.Insert(key, TextTexture(texture, w, h), size_t(w) * size_t(h) * 4);
}

}  // namespace engine
