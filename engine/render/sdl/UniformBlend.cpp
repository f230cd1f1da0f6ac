/*
 * Replaces SDL's own blending of one flat colour onto a 32-bit surface with table lookups.
 * UniformColor finds out whether a piece of a texture is one colour; Fill and Copy turn a draw
 * into a key, Find gets that key's tables by letting SDL blend a 256-pixel ramp once, and Apply
 * runs the screen's pixels through them. Both caches also remember failures, so a refused case is
 * not tried again until Clear. Fill and Copy return false with the surface untouched when they
 * cannot do the draw.
 */
#include "engine/render/sdl/UniformBlend.h"

#include <vector>

namespace engine {
namespace {

// 65536 pixels: a 256×256 piece is still read back, a 257×256 one (65792) is not.
constexpr int kMaxLookedAtPixels = 1 << 16;

// Red lands in the top byte, alpha in the lowest: (255, 128, 0, 64) becomes 0xFF800040. Copy's
// `argb` has alpha on top instead, so the kind in the key decides how Find unpacks the colour.
uint32_t Pack(SDL_Color c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }

// 32-bit pixels with whole bytes per channel: what the tables can be applied to.
bool Supported(const SDL_PixelFormat* f) {
    // A loss of 0 means all eight bits of a channel are stored, which the 0xff lookups in Apply
    // count on. A format without alpha passes too.
    return f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && (f->Amask == 0 || f->Aloss == 0);
}

}  // namespace

// Nothing else drops an entry: if the pixels behind a texture id change, UniformColor goes on
// giving the old answer until this runs. Table pointers from Find end here too.
void UniformBlend::Clear() {
    tables.clear();
    uniform.clear();
}

// Draws the piece unscaled into a temporary target texture and reads that back, as a texture's
// pixels cannot in general be read directly.
std::optional<uint32_t> UniformBlend::UniformColor(SDL_Renderer* renderer, SDL_Texture* texture, uint32_t textureId,
                                                   const SDL_Rect& src) {
    auto key = std::make_tuple(textureId, src.x, src.y, src.w, src.h);
    if (auto it = uniform.find(key); it != uniform.end()) return it->second;
    // The empty entry goes in first, so each early return below leaves "none" cached for this key.
    std::optional<uint32_t>& found = uniform[key];
    if (src.w < 1 || src.h < 1 || src.w * src.h > kMaxLookedAtPixels) return found;
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, src.w, src.h);
    if (!probe) return found;
    // The render target and the texture's blend state belong to the caller; they are saved here
    // and put back whether or not the read succeeds.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // Without blending and with neutral mods the probe receives the plain texels. The caller's
    // mods are left out of the answer and passed to Copy separately.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    std::vector<uint32_t> pixels(size_t(src.w) * size_t(src.h));
    bool ok = SDL_SetRenderTarget(renderer, probe) == 0 && SDL_RenderCopy(renderer, texture, &src, nullptr) == 0 &&
              SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), src.w * 4) == 0;
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_DestroyTexture(probe);
    if (!ok) return found;
    for (uint32_t p : pixels)
        if (p != pixels[0]) return found;
    found = pixels[0];
    return found;
}

// Kind 0 uses no texture, so format and mods are 0 in the key.
bool UniformBlend::Fill(SDL_Surface* screen, const SDL_Rect& rect, SDL_Color color) {
    const Tables* t = Find({0, 0, Pack(color), int(SDL_BLENDMODE_BLEND), 0, screen->format->format}, screen);
    return t && Apply(screen, rect, *t);
}

bool UniformBlend::Copy(SDL_Surface* screen, const SDL_Rect& rect, uint32_t argb, uint32_t textureFormat,
                        bool stretched, SDL_BlendMode blend, SDL_Color mods) {
    const Tables* t =
        Find({stretched ? 2 : 1, textureFormat, argb, int(blend), Pack(mods), screen->format->format}, screen);
    return t && Apply(screen, rect, *t);
}

// The pointer aims into a map node, so it survives later insertions. Null means SDL has to do this
// draw itself.
const UniformBlend::Tables* UniformBlend::Find(const TableKey& key, SDL_Surface* screen) {
    if (auto it = tables.find(key); it != tables.end()) return it->second ? &*it->second : nullptr;
    std::optional<Tables>& made = tables[key];
    const SDL_PixelFormat* f = screen->format;
    // The ramp's texels are built as 32-bit values, so a texture format of another size is
    // refused. The entry made above stays empty and the refusal is remembered.
    if (!Supported(f) || (std::get<0>(key) != 0 && SDL_BYTESPERPIXEL(std::get<1>(key)) != 4)) return nullptr;
    // A ramp of every channel value, blended by SDL itself in the screen's format. The bits of no channel
    // are set on every other pixel, to see whether SDL keeps them or writes one value there.
    const uint32_t spare = ~(f->Rmask | f->Gmask | f->Bmask | f->Amask);
    SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, f->format);
    if (!ramp) return nullptr;
    auto* pixels = static_cast<uint32_t*>(ramp->pixels);
    // Pixel i holds i in every channel, so after the blend it shows what a channel value of i
    // turns into. In a format with an unused top byte, pixel 2 starts as 0xFF020202 and pixel 3 as
    // 0x00030303.
    for (int i = 0; i < 256; ++i) pixels[i] = SDL_MapRGBA(ramp->format, Uint8(i), Uint8(i), Uint8(i), Uint8(i)) | (i % 2 ? 0 : spare);
    bool ok = false;
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(ramp)) {
        auto [kind, textureFormat, colour, blend, mods, screenFormat] = key;
        (void)screenFormat;
        // A stretched copy samples one texel across the whole ramp, as the real one does across its area.
        const int texels = kind == 2 ? 1 : 256;
        if (kind == 0) {
            SDL_SetRenderDrawBlendMode(r, SDL_BlendMode(blend));
            SDL_SetRenderDrawColor(r, Uint8(colour >> 24), Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour));
            ok = SDL_RenderFillRect(r, nullptr) == 0;
        } else if (SDL_Texture* tex = SDL_CreateTexture(r, textureFormat, SDL_TEXTUREACCESS_STATIC, texels, 1)) {
            std::vector<uint32_t> flat(256, colour), converted(256);
            // The colour comes as ARGB8888 and is converted to the real texture's format, so that
            // SDL takes the same blending path as for the real draw.
            SDL_ConvertPixels(texels, 1, SDL_PIXELFORMAT_ARGB8888, flat.data(), texels * 4, textureFormat,
                              converted.data(), texels * 4);
            SDL_UpdateTexture(tex, nullptr, converted.data(), texels * 4);
            SDL_SetTextureBlendMode(tex, SDL_BlendMode(blend));
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
            SDL_SetTextureColorMod(tex, Uint8(mods >> 24), Uint8(mods >> 16), Uint8(mods >> 8));
            SDL_SetTextureAlphaMod(tex, Uint8(mods));
            ok = SDL_RenderCopy(r, tex, nullptr, nullptr) == 0;
            SDL_RenderFlush(r);
            SDL_DestroyTexture(tex);
        }
        // SDL may queue draws; the flush gets them into the ramp before its pixels are read below.
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
    }
    if (ok) {
        Tables t;
        bool kept = true, constant = true;
        for (int i = 0; i < 256; ++i) {
            uint32_t p = pixels[i];
            // `kept` holds while the alternating pattern survives, `constant` while each pixel has
            // the same spare bits as pixel 0.
            kept = kept && (p & spare) == (i % 2 ? 0 : spare);
            constant = constant && (p & spare) == (pixels[0] & spare);
            t.channel[0][i] = Uint8((p & f->Rmask) >> f->Rshift);
            t.channel[1][i] = Uint8((p & f->Gmask) >> f->Gshift);
            t.channel[2][i] = Uint8((p & f->Bmask) >> f->Bshift);
            t.channel[3][i] = f->Amask ? Uint8((p & f->Amask) >> f->Ashift) : 0;
        }
        // Where SDL writes them differently pixel by pixel they are left as they are: no channel, nothing
        // reads them (a window's padding byte).
        t.keepSpare = kept || !constant;
        t.spareBits = pixels[0] & spare;
        made = t;
    }
    SDL_FreeSurface(ramp);
    return made ? &*made : nullptr;
}

bool UniformBlend::Apply(SDL_Surface* screen, const SDL_Rect& rect, const Tables& t) {
    SDL_Rect whole{0, 0, screen->w, screen->h}, area;
    // A rectangle wholly off the screen counts as drawn: there is nothing left for the caller to
    // do.
    if (!SDL_IntersectRect(&rect, &whole, &area)) return true;
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
    const SDL_PixelFormat* f = screen->format;
    const int shifts[4] = {f->Rshift, f->Gshift, f->Bshift, f->Ashift};
    // Each channel's results already in place, so a pixel is four lookups or'ed together.
    std::array<std::array<uint32_t, 256>, 4> placed{};
    const int channels = f->Amask ? 4 : 3;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < 256; ++i) placed[c][i] = uint32_t(t.channel[c][i]) << shifts[c];
    const uint32_t spare = ~(f->Rmask | f->Gmask | f->Bmask | f->Amask);
    // Exactly one way applies: either the pixel's own spare bits pass through `keep`, or they are
    // masked off and `set` supplies SDL's value.
    const uint32_t keep = t.keepSpare ? spare : 0, set = t.keepSpare ? 0 : t.spareBits;
    const int rs = shifts[0], gs = shifts[1], bs = shifts[2], as = shifts[3];
    const uint32_t* r = placed[0].data();
    const uint32_t* g = placed[1].data();
    const uint32_t* b = placed[2].data();
    const uint32_t* a = placed[3].data();  // all zero without an alpha channel
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The pitch counts bytes and may exceed width × 4, so the row is found in bytes before the
        // cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + size_t(y) * screen->pitch);
        uint32_t* end = row + area.x + area.w;
        for (uint32_t* px = row + area.x; px != end; ++px) {
            uint32_t p = *px;
            *px = (p & keep) | set | r[(p >> rs) & 0xff] | g[(p >> gs) & 0xff] | b[(p >> bs) & 0xff] |
                  a[(p >> as) & 0xff];
        }
    }
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    return true;
}

}  // namespace engine
