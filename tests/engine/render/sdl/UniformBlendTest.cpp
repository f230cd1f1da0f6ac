/*
 * Compares what UniformBlend draws with what SDL's software renderer draws, byte for byte. Both
 * sides start from the same noise: SDL draws into one surface and is flushed, the tables draw the
 * same thing into the other, and Same compares them. The noise puts many different destination
 * values under a single source colour, so a difference in rounding is likely to show. The last
 * test checks how a single colour is recognised in part of a texture.
 */
#include "engine/render/sdl/UniformBlend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <vector>

namespace engine {
namespace {

// Two equal screens of noise: one drawn by SDL, one by the tables; every byte must match.
struct Screens {
    SDL_Surface* bySdl;
    SDL_Surface* byTables;
    // Owns both surfaces until the destructor frees them. The seed is fixed, so a failure can be
    // repeated.
    explicit Screens(uint32_t format) {
        bySdl = SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, format);
        byTables = SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, format);
        std::mt19937 random(7);
        auto* p = static_cast<uint32_t*>(bySdl->pixels);
        // Counted by pitch rather than width, so any padding at the end of the rows is filled and
        // copied too.
        for (int i = 0; i < bySdl->pitch / 4 * bySdl->h; ++i) p[i] = random();
        std::memcpy(byTables->pixels, bySdl->pixels, size_t(bySdl->pitch) * bySdl->h);
    }
    ~Screens() {
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byTables);
    }
    // Every channel's bits (a padding byte is no channel: nothing shows it).
    bool Same() const {
        const SDL_PixelFormat* f = bySdl->format;
        // RGB888 has no alpha mask, so its top byte drops out of the comparison.
        const uint32_t channels = f->Rmask | f->Gmask | f->Bmask | f->Amask;
        const auto* a = static_cast<const uint32_t*>(bySdl->pixels);
        const auto* b = static_cast<const uint32_t*>(byTables->pixels);
        for (int i = 0; i < bySdl->pitch / 4 * bySdl->h; ++i)
            if ((a[i] & channels) != (b[i] & channels)) return false;
        return true;
    }
};

struct BlendCase {
    uint32_t screenFormat;
    uint32_t textureFormat;
    SDL_Color colour;  // of the fill, or of every texel
    SDL_Color mods;
};

class UniformBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(UniformBlendTest, FillMatchesSdlByteForByte) {
    const BlendCase& c = GetParam();
    Screens screens(c.screenFormat);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(screens.bySdl);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
    // On the 97 × 61 surface this leaves x 0..74 and y 10..60, so both sides have to clip alike.
    SDL_Rect rect{-5, 10, 80, 100};  // partly off the screen
    SDL_RenderFillRect(r, &rect);
    // SDL queues its drawing, so it has to be flushed before the pixels are compared.
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
    UniformBlend blend;
    ASSERT_TRUE(blend.Fill(screens.byTables, rect, c.colour));
    EXPECT_TRUE(screens.Same());
}

TEST_P(UniformBlendTest, CopyAndStretchedCopyMatchSdlByteForByte) {
    const BlendCase& c = GetParam();
    const uint32_t argb = uint32_t(c.colour.a) << 24 | uint32_t(c.colour.r) << 16 | uint32_t(c.colour.g) << 8 | c.colour.b;
    for (bool stretched : {false, true}) {
        Screens screens(c.screenFormat);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(screens.bySdl);
        // Either 4 × 4 texels spread over the 50 × 50 rectangle, or a texture of exactly that
        // size.
        const int side = stretched ? 4 : 50;
        SDL_Texture* t = SDL_CreateTexture(r, c.textureFormat, SDL_TEXTUREACCESS_STATIC, side, side);
        std::vector<uint32_t> flat(size_t(side) * side, argb), texels(flat.size());
        // SDL needs the colour in the texture's own format, while Copy takes it as ARGB and is
        // told that format separately.
        SDL_ConvertPixels(side, side, SDL_PIXELFORMAT_ARGB8888, flat.data(), side * 4, c.textureFormat, texels.data(),
                          side * 4);
        SDL_UpdateTexture(t, nullptr, texels.data(), side * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(t, c.mods.r, c.mods.g, c.mods.b);
        SDL_SetTextureAlphaMod(t, c.mods.a);
        SDL_Rect rect{20, 5, 50, 50};
        SDL_RenderCopy(r, t, nullptr, &rect);
        SDL_RenderFlush(r);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        UniformBlend blend;
        ASSERT_TRUE(blend.Copy(screens.byTables, rect, argb, c.textureFormat, stretched, SDL_BLENDMODE_BLEND, c.mods));
        EXPECT_TRUE(screens.Same()) << (stretched ? "stretched" : "unstretched");
    }
}

// Alphas of 1 and 254 sit next to the ends of the range, where a blend is nearly nothing or nearly
// complete; with a multiplier of 128, an alpha of 1 comes to about 0.5.
INSTANTIATE_TEST_SUITE_P(
    Formats, UniformBlendTest,
    ::testing::Values(BlendCase{SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, {29, 43, 83, 184}, {255, 255, 255, 255}},
                      BlendCase{SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888, {200, 10, 90, 77}, {255, 128, 255, 200}},
                      BlendCase{SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, {1, 254, 128, 1}, {255, 255, 255, 128}},
                      BlendCase{SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA8888, {90, 90, 250, 254}, {10, 255, 255, 255}}));

TEST(UniformBlendColour, FindsOneColourAndRejectsTwo) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 2);
    const uint32_t texels[8] = {0x80102030, 0x80102030, 0x80102030, 0x80102030,
                                0x80102030, 0x80102030, 0x80102030, 0x80102031};
    SDL_UpdateTexture(t, nullptr, texels, 16);
    UniformBlend blend;
    // The odd texel, one step apart in blue, is in the second row, so the first row alone is
    // uniform and both together aren't. The answer for one rectangle must not be reused for
    // another, though the texture is the same.
    EXPECT_EQ(blend.UniformColor(r, t, 1, {0, 0, 4, 1}), std::optional<uint32_t>(0x80102030));
    EXPECT_EQ(blend.UniformColor(r, t, 1, {0, 0, 4, 2}), std::nullopt);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine
