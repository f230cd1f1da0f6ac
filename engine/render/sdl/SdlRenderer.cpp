/*
 * Draws textures, shapes and text through SDL, to a window or to an offscreen surface. An
 * accelerated window gets its frame through a frame texture, copied over when the frame ends;
 * software rendering goes to the screen's surface without one. The world can first be drawn into a
 * layer of its own, which is then enlarged by a whole factor. The frame's clear is held back until
 * something needs it, because a layer that covers the screen makes it pointless. Under software
 * rendering, large blends of a single colour may be written directly to the screen's pixels.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Tiling.h"
#include "engine/render/sdl/ScaleUp.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxTiledQuads = 4096;  // per DrawTiled call, so a tiny tile size cannot stall a frame
constexpr int kUniformBlendPixels = 1 << 16;  // smaller draws of one colour cost SDL little

SDL_Color Bytes(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void SetDrawColor(SDL_Renderer* r, Color c) {
    SDL_Color b = Bytes(c);
    SDL_SetRenderDrawColor(r, b.r, b.g, b.b, b.a);
}

// Mods stay on an SDL texture from one draw to the next, so they have to be set before each copy
// or the last tint would carry over.
void SetMods(SDL_Texture* t, Color c) {
    SDL_Color b = Bytes(c);
    SDL_SetTextureColorMod(t, b.r, b.g, b.b);
    SDL_SetTextureAlphaMod(t, b.a);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* sdlWindow, SDL_Renderer* sdlRenderer, SDL_Surface* sdlSurface)
    : window(sdlWindow), renderer(sdlRenderer), surface(sdlSurface), text(std::make_unique<SdlText>(sdlRenderer)) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // A surface means a software renderer by construction; for a window SDL is asked, and a failed
    // query counts as accelerated.
    software = surface || (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
    if (window && !software) EnsureFrameTarget();
}

std::string SdlRenderer::BackendName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "unknown";
}

// Textures go before the renderer that made them: SDL_DestroyRenderer frees those still left, so
// an owner releasing its texture afterwards would free it twice. The surface and the window
// outlive the renderer because it draws on them.
SdlRenderer::~SdlRenderer() {
    text.reset();
    scaledCopies.Clear();
    uniformBlend.Clear();
    for (Texture& t : textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (frameTarget) SDL_DestroyTexture(frameTarget);
    if (worldTarget) SDL_DestroyTexture(worldTarget);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// The size that drawing coordinates refer to. It stays that of the screen while the world layer is
// the target, as the surface and the frame texture are asked first.
Vector2 SdlRenderer::ScreenSize() const {
    if (surface) return {float(surface->w), float(surface->h)};
    if (frameTarget) return {float(targetWidth), float(targetHeight)};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {float(w), float(h)};
}

void SdlRenderer::EnsureFrameTarget() {
    int w = 0, h = 0;
    // SDL reports the size of the current render target when one is set, so the window has to be
    // the target before its size is read.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // SDL refuses textures with an empty side, so a window of no size still gets one pixel.
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (!frameTarget || w != targetWidth || h != targetHeight) {
        if (frameTarget) SDL_DestroyTexture(frameTarget);
        frameTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!frameTarget) Log::Error("window: cannot make the frame texture ({})", SDL_GetError());
        targetWidth = w;
        targetHeight = h;
    }
    // If the texture could not be made, the target stays the window and drawing goes straight to
    // it.
    if (frameTarget) SDL_SetRenderTarget(renderer, frameTarget);
}

// Redirects drawing to the layer until DoEndWorldLayer. False means that no layer was begun, and
// the matching end call then returns without doing anything.
bool SdlRenderer::DoBeginWorldLayer(int width, int height, Color clear) {
    if (inWorldLayer || width < 1 || height < 1 || width > 8192 || height > 8192) return false;
    if (!worldTarget || width != worldWidth || height != worldHeight) {
        if (worldTarget) SDL_DestroyTexture(worldTarget);
        // The format of the screen it is copied to: a software copy between formats converts every pixel.
        Uint32 format = surface    ? surface->format->format
                        : software ? SDL_GetWindowPixelFormat(window)
                                   : Uint32(SDL_PIXELFORMAT_RGBA8888);
        // ScaleUpNearest handles pixels as 32-bit values, so other layouts are replaced.
        // ScaleUpWorldLayer then sees that the formats differ and leaves the enlarging to SDL.
        if (SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_RGBA8888;
        worldTarget = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
        worldFormat = format;
        worldWidth = width;
        worldHeight = height;
        if (!worldTarget) {
            Log::Error("renderer: cannot make the world layer ({}); the world is drawn at screen size", SDL_GetError());
            worldWidth = worldHeight = 0;
            return false;
        }
        // The layer replaces what is under it; blending would cost time and let the background
        // show through wherever the layer's alpha is low.
        SDL_SetTextureBlendMode(worldTarget, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(worldTarget, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer, worldTarget) != 0) return false;
    inWorldLayer = true;
    SetDrawColor(renderer, clear);
    SDL_RenderClear(renderer);
    return true;
}

// Puts the finished layer on the screen, by direct pixel copying where that is possible and
// otherwise by scaled SDL copies.
void SdlRenderer::DoEndWorldLayer(int scale) {
    if (!inWorldLayer) return;
    inWorldLayer = false;
    scale = std::max(scale, 1);
    if (ScaleUpWorldLayer(scale)) return;
    SDL_SetRenderTarget(renderer, frameTarget);
    Vector2 screen = ScreenSize();
    // A layer that reaches both far edges overwrites every screen pixel, so the pending clear is
    // dropped. For a smaller layer it must run first, or it would wipe the layer out later.
    if (worldWidth * scale >= int(screen.x) && worldHeight * scale >= int(screen.y)) clearPending = false;
    FlushClear();
    // The whole art pixels that fit, then the partly shown column and row at the right and bottom edges on
    // their own: a clipped scaled copy would stretch the whole picture by a fraction and make one art
    // pixel in a few hundred a screen pixel narrower.
    int fullX = std::min(worldWidth, int(screen.x) / scale), fullY = std::min(worldHeight, int(screen.y) / scale);
    // For a screen 100 pixels wide at scale 3, 33 columns fit whole, and column 33 is copied
    // separately to 99..102, where the screen edge cuts it. If the layer has no such column, its
    // source width is 0 and it is skipped.
    const int xs[3] = {0, fullX, std::min(worldWidth, fullX + 1)};
    const int ys[3] = {0, fullY, std::min(worldHeight, fullY + 1)};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            SDL_Rect src{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (src.w <= 0 || src.h <= 0) continue;
            SDL_Rect dst{src.x * scale, src.y * scale, src.w * scale, src.h * scale};
            SDL_RenderCopy(renderer, worldTarget, &src, &dst);
        }
}

// Returns false when the fast path cannot be used, and DoEndWorldLayer then draws the layer with
// SDL.
bool SdlRenderer::ScaleUpWorldLayer(int scale) {
    // SDL's software stretch steps through every screen pixel; widening each art row once and copying
    // it down costs a fraction of that. The layer is read back (a few hundred thousand pixels at most)
    // while it is still the target, then written straight into the screen's surface.
    if (!software) return false;
    SDL_Surface* screen = surface ? surface : SDL_GetWindowSurface(window);
    // The pixels are copied as they are, with no conversion, so both sides must share one format.
    if (!screen || screen->format->format != worldFormat) return false;
    worldPixels.resize(size_t(worldWidth) * size_t(worldHeight));
    if (SDL_RenderReadPixels(renderer, nullptr, worldFormat, worldPixels.data(), worldWidth * 4) != 0) return false;
    // The clear below applies to the current target, so the switch to the screen has to come
    // first.
    SDL_SetRenderTarget(renderer, nullptr);
    if (worldWidth * scale >= screen->w && worldHeight * scale >= screen->h) clearPending = false;
    FlushClear();
    SDL_RenderFlush(renderer);  // what was queued for the screen lands first
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
    // SDL gives the surface's pitch in bytes and PixelView counts pixels, hence the division by 4.
    ScaleUpNearest({worldPixels.data(), worldWidth, worldHeight, worldWidth},
                   {static_cast<uint32_t*>(screen->pixels), screen->w, screen->h, screen->pitch / 4}, scale);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    return true;
}

// Runs the held-back clear at most once a frame, on whatever target is current. Draws inside the
// world layer skip it, since it would erase the layer and leave the screen uncleared.
void SdlRenderer::FlushClear() {
    if (!clearPending) return;
    clearPending = false;
    SetDrawColor(renderer, pendingClear);
    SDL_RenderClear(renderer);
}

// Uses the desktop's own resolution. An accelerated window gets a frame texture of the new size at
// the next DoBeginFrame.
void SdlRenderer::SetFullscreen(bool fullscreen) {
    if (window) SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlRenderer::DoBeginFrame(Color clear) {
    // Checked every frame, so a resized window is noticed here, before anything is drawn.
    if (window && !software) EnsureFrameTarget();
    pendingClear = clear;
    clearPending = true;
}

void SdlRenderer::DoEndFrame() {
    // A frame in which nothing was drawn still has to show its clear colour.
    FlushClear();
    if (!window) {
        // Offscreen there is nothing to present, but queued commands must reach the surface before
        // its pixels are read.
        SDL_RenderFlush(renderer);
        return;
    }
    if (frameTarget) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, frameTarget, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    // Later drawing and size queries expect the frame texture to be the target again.
    if (frameTarget) SDL_SetRenderTarget(renderer, frameTarget);
}

void SdlRenderer::DoDrawTexture(const TextureDraw& d) {
    if (!inWorldLayer) FlushClear();
    const Texture* t = Find(d.texture);
    if (!t || d.dst.width == 0 || d.dst.height == 0) return;
    SDL_Rect src{0, 0, t->width, t->height};
    // An empty region means the whole image. The placeholder is also drawn whole, because the
    // region was measured for the image it stands in for.
    if (d.src.width > 0 && d.src.height > 0 && d.texture != placeholder)
        src = {int(std::lround(d.src.x)), int(std::lround(d.src.y)), int(std::lround(d.src.width)),
               int(std::lround(d.src.height))};
    SDL_FRect dst{d.dst.x, d.dst.y, d.dst.width, d.dst.height};
    // The pivot arrives as a fraction of the destination and SDL wants pixels: 0.5 of a width of
    // 32 is 16.
    SDL_FPoint pivot{d.pivot.x * dst.w, d.pivot.y * dst.h};
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    SetMods(t->texture, d.tint);
    // Both shortcuts handle upright, unflipped draws only, and either may decline, in which case
    // the ordinary copy at the end does the work.
    if (d.angle == 0 && flip == 0 && DrawUniformTexture(d, t->texture, src, dst)) return;
    if (d.angle == 0 && flip == 0 && software && window) {
        // The software renderer rounds a destination down to whole pixels; stretched, it is drawn from a
        // scaled copy, sampled as the stretch would.
        SDL_Rect whole{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
        if (whole.w != src.w || whole.h != src.h) {
            // Null the first time a size is asked for and for sizes that do not fit the budget;
            // the draw then falls through to the plain stretch.
            if (SDL_Texture* copy = scaledCopies.Get(renderer, t->texture, d.texture.value, src, whole.w, whole.h)) {
                SetMods(copy, d.tint);
                SDL_RenderCopy(renderer, copy, nullptr, &whole);
                return;
            }
        }
    }
    // The software renderer turns every rotated or flipped copy into a copy through a temporary surface.
    if (d.angle == 0 && flip == 0) SDL_RenderCopyF(renderer, t->texture, &src, &dst);
    else SDL_RenderCopyExF(renderer, t->texture, &src, &dst, d.angle, &pivot, SDL_RendererFlip(flip));
}

// Gives the surface for writing pixels directly, but only while drawing coordinates equal surface
// pixels: no layer, clip, scale or shifted viewport. Direct writes would ignore all of these.
SDL_Surface* SdlRenderer::DirectScreen() {
    if (!software || inWorldLayer || SDL_RenderIsClipEnabled(renderer)) return nullptr;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return nullptr;
    SDL_Surface* screen = surface ? surface : SDL_GetWindowSurface(window);
    if (!screen) return nullptr;
    // Commands SDL has queued must land first, or they would later be drawn over the pixels the
    // caller writes.
    SDL_RenderFlush(renderer);
    return screen;
}

// Tries to draw a region of one colour as a direct blend on the screen. False sends DoDrawTexture
// on to its other ways of drawing.
bool SdlRenderer::DrawUniformTexture(const TextureDraw& d, SDL_Texture* texture, const SDL_Rect& src,
                                     const SDL_FRect& dst) {
    // Where the software renderer draws it: whole pixels, rounded down.
    SDL_Rect whole{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    // A draw of 256 by 256 pixels is just large enough; anything smaller is left to SDL.
    if (!software || inWorldLayer || whole.w * whole.h < kUniformBlendPixels || d.texture == placeholder) return false;
    std::optional<uint32_t> colour = uniformBlend.UniformColor(renderer, texture, d.texture.value, src);
    if (!colour) return false;
    bool stretched = whole.w != src.w || whole.h != src.h;
    // A software window blends a stretched image from its stretched copy, unstretched, in the copy's format.
    bool fromCopy = stretched && window && scaledCopies.Fits(whole.w, whole.h);
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    // Drawn without a scaled copy, the blend has to go by the texture's own format instead of the
    // copy's ARGB.
    if (!fromCopy) SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(texture, &blend);
    // Asked for last because it flushes SDL's queue, which is wasted on draws that were ruled out
    // above.
    SDL_Surface* screen = DirectScreen();
    return screen && uniformBlend.Copy(screen, whole, *colour, format, stretched && !fromCopy, blend, Bytes(d.tint));
}

void SdlRenderer::DoDrawTiled(const TiledDraw& d) {
    if (!inWorldLayer) FlushClear();
    const Texture* t = Find(d.texture);
    if (!t) return;
    TiledDraw draw = d;
    if (d.texture == placeholder) draw.src = {};
    // Whole repeats clipped to the destination: the software renderer samples fractional source
    // rectangles unreliably, and clipping keeps every repeat pixel-exact.
    SDL_Rect clip{int(std::lround(d.dst.x)), int(std::lround(d.dst.y)), 0, 0};
    // The far edge is rounded, not the width, so neighbouring areas meet without a gap. From 10.4
    // with width 5.3 the clip covers 10 to 16, and an area starting at 15.7 begins at 16.
    clip.w = int(std::lround(d.dst.x + d.dst.width)) - clip.x;
    clip.h = int(std::lround(d.dst.y + d.dst.height)) - clip.y;
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_Rect previous;
    bool hadClip = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &previous);
    SDL_RenderSetClipRect(renderer, &clip);
    SetMods(t->texture, d.tint);
    // ForEachTile emits repeats that may stick out past the destination, and the clip set above
    // trims them. Past the quad limit the rest stays undrawn.
    ForEachTile(draw, {float(t->width), float(t->height)}, kMaxTiledQuads, [&](const Rect& s, const Rect& q) {
        SDL_Rect src{int(std::lround(s.x)), int(std::lround(s.y)), int(std::lround(s.width)), int(std::lround(s.height))};
        SDL_FRect dst{q.x, q.y, q.width, q.height};
        SDL_RenderCopyF(renderer, t->texture, &src, &dst);
    });
    // The clip that was set before the call comes back; null switches clipping off again if there
    // was none.
    SDL_RenderSetClipRect(renderer, hadClip ? &previous : nullptr);
}

void SdlRenderer::DoDrawShape(const ShapeDraw& d) {
    if (!inWorldLayer) FlushClear();
    SetDrawColor(renderer, d.color);
    const Rect& r = d.dst;
    switch (d.kind) {
        case ShapeKind::Fill: {
            SDL_Rect whole{int(r.x), int(r.y), int(r.width), int(r.height)};
            // Direct blending works on whole pixels, so a rectangle with any fractional side or
            // position goes to SDL. Opaque fills do too, as they need no blending. The break is
            // reached only if the direct fill succeeded.
            bool exact = float(whole.x) == r.x && float(whole.y) == r.y && float(whole.w) == r.width &&
                         float(whole.h) == r.height;
            if (exact && d.color.a < 1 && whole.w * whole.h >= kUniformBlendPixels)
                if (SDL_Surface* screen = DirectScreen())
                    if (uniformBlend.Fill(screen, whole, Bytes(d.color))) break;
            SDL_FRect f{r.x, r.y, r.width, r.height};
            SDL_RenderFillRectF(renderer, &f);
            break;
        }
        case ShapeKind::Outline: {
            float t = std::clamp(d.thickness, 1.0f, std::min(r.width, r.height) / 2);
            // The upright bars fit between the top and bottom ones, so a translucent outline does
            // not blend its corners twice. A 100 by 40 outline of thickness 3 has side bars 34
            // high.
            SDL_FRect sides[4] = {{r.x, r.y, r.width, t},
                                  {r.x, r.y + r.height - t, r.width, t},
                                  {r.x, r.y + t, t, r.height - 2 * t},
                                  {r.x + r.width - t, r.y + t, t, r.height - 2 * t}};
            SDL_RenderFillRectsF(renderer, sides, 4);
            break;
        }
        case ShapeKind::Line: SDL_RenderDrawLineF(renderer, d.from.x, d.from.y, d.to.x, d.to.y); break;
    }
}

void SdlRenderer::DoDrawText(const TextStyle& style, std::string_view s, Vector2 position, TextAlign align) {
    if (!inWorldLayer) FlushClear();
    bool rendered = false;
    const TextTexture* t = text->Get(style, s, align, rendered);
    if (rendered) CountTextRender();
    if (!t) return;
    Vector2 topLeft = position + AlignOffset(align, {float(t->width), float(t->height)});
    // Rounded to whole pixels and copied at the texture's own size, so the glyphs are not
    // resampled.
    SDL_Rect dst{int(std::lround(topLeft.x)), int(std::lround(topLeft.y)), t->width, t->height};
    // Only the alpha of the style is applied at this point; the colour channels are left at full.
    SetMods(t->texture, {1, 1, 1, style.color.a});
    SDL_RenderCopy(renderer, t->texture, nullptr, &dst);
}

// Measures by fetching the text's texture through the same call that drawing uses, so the size
// matches what is drawn. Text without a texture measures zero.
Vector2 SdlRenderer::MeasureText(const TextStyle& style, std::string_view s) {
    bool rendered = false;
    const TextTexture* t = text->Get(style, s, TextAlign::TopLeft, rendered);
    if (rendered) CountTextRender();
    return t ? Vector2{float(t->width), float(t->height)} : Vector2{};
}

std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        Log::Error("offscreen renderer: size {}x{} is outside 1..8192", width, height);
        return nullptr;
    }
    SDL_Init(0);
    // SDL reads this hint when a texture is created, so it must be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("offscreen renderer: cannot make a surface ({})", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("offscreen renderer: cannot make a software renderer ({})", SDL_GetError());
        // Nothing owns the surface yet, so it is freed by hand here. Once the SdlRenderer below is
        // made, its destructor frees both.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(nullptr, renderer, surface);
}

}  // namespace engine
