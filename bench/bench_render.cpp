// Costs of the render layer on one core: offscreen sprite and text drawing, camera mapping, particles.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera2D.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/sdl/SdlRenderers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// Builds a 64×64 texture from the pixel index alone, so every run draws the same image. The casts
// to uint8_t wrap: pixel 40 gets 280 mod 256 = 24 and 520 mod 256 = 8, and the pattern repeats
// after 256 pixels, which is four rows.
TextureId MakeTiles(Renderer& r) {
    std::vector<uint32_t> px(64 * 64);
    for (size_t i = 0; i < px.size(); ++i) px[i] = PackRgba(uint8_t(i * 7), uint8_t(i * 13), 80);
    return r.CreateTexture(64, 64, px.data());
}

/// A 1280×720 frame of 16×16 tiles at 4× (the level's look): 20×12 tiles drawn per frame.
struct TileFrame {
    TileFrame() {
        Log::SetConsole(false);
        // 5.625 units above and below the centre make 11.25 units in 720 pixels, or 64 pixels a
        // unit. A 16-pixel tile at 16 pixels a unit then covers 64 pixels, which is the 4× of the
        // frame.
        camera.orthographicSize = 5.625f;
    }
    void DrawTiles(const Camera2D& view) {
        // The frame is 20 units wide and 11.25 high, so x from -10 to 9 fits exactly and twelve
        // rows reach slightly past the edge. The 240 items a frame reported below come from these
        // bounds; change them together.
        for (int y = -6; y < 6; ++y)
            for (int x = -10; x < 10; ++x) DrawSprite(*r, view, tile, {{float(x), float(y)}});
    }

    // Members are built in the order declared: the texture needs the renderer and the tile needs
    // the texture, so keep this order. All of them are made before the constructor body runs.
    std::unique_ptr<Renderer> r = CreateOffscreenRenderer(1280, 720);
    TextureId tex = MakeTiles(*r);
    Camera2D camera;
    Sprite tile{"tile", tex, {16, 16, 16, 16}, {0, 0}, 16};
};

// Renderer and texture are made before the loop, so only clearing, drawing and ending the frame
// are timed.
void BM_OffscreenTileFrame(benchmark::State& state) {
    TileFrame frame;
    for (auto _ : state) {
        frame.r->BeginFrame(Color::Black());
        frame.DrawTiles(frame.camera);
        frame.r->EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * 240);
}
BENCHMARK(BM_OffscreenTileFrame)->Unit(benchmark::kMillisecond);

// The same frame drawn the way the world is drawn now: in art pixels into a 427×240 layer, scaled up 3×.
void BM_OffscreenTileFrameInArtPixels(benchmark::State& state) {
    TileFrame frame;
    frame.camera.viewport = {0, 0, 1280, 720};
    Camera2D art;
    int scale = 0;
    // ArtView fills in both the camera and the scale. Skipping before the loop makes it run no
    // iterations, so the unset scale of 0 is never drawn with.
    if (!ArtView(frame.camera, art, scale)) state.SkipWithError("no whole scale");
    Renderer& r = *frame.r;
    for (auto _ : state) {
        r.BeginFrame(Color::Black());
        // A layer needs whole pixels, and rounding up keeps the screen covered: 1280 / 3 is
        // 426.67, so 427 columns scale to 1281, while 426 would leave two screen columns empty.
        r.BeginWorldLayer(int(std::ceil(art.viewport.width)), int(std::ceil(art.viewport.height)), Color::Black());
        frame.DrawTiles(art);
        r.EndWorldLayer(scale);
        r.EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * 240);
}
BENCHMARK(BM_OffscreenTileFrameInArtPixels)->Unit(benchmark::kMillisecond);

void BM_OffscreenTiledBackground(benchmark::State& state) {
    Log::SetConsole(false);
    auto r = CreateOffscreenRenderer(1280, 720);
    TextureId tex = MakeTiles(*r);
    float offset = 0;
    for (auto _ : state) {
        r->BeginFrame(Color::Black());
        r->DrawTiled(tex, {}, {0, 0, 1280, 720}, {offset, 0}, {256, 256});
        r->EndFrame();
        // The scroll position moves a little every frame, so the cost is that of a moving
        // background, mostly at fractional offsets.
        offset += 0.01f;
    }
}
BENCHMARK(BM_OffscreenTiledBackground)->Unit(benchmark::kMillisecond);

// HUD text drawn every frame: after the first frame every draw is a cache hit.
void BM_TextCached(benchmark::State& state) {
    Log::SetConsole(false);
    auto r = CreateOffscreenRenderer(320, 120);
    TextStyle style;
    style.outlineWidth = 2;
    for (auto _ : state) {
        r->BeginFrame(Color::Black());
        r->DrawText(style, "Coins 1234", {4, 4});
        r->EndFrame();
    }
}
BENCHMARK(BM_TextCached)->Unit(benchmark::kMicrosecond);

// Text that changes every frame, so each draw renders glyphs.
void BM_TextChanging(benchmark::State& state) {
    Log::SetConsole(false);
    auto r = CreateOffscreenRenderer(320, 120);
    TextStyle style;
    style.outlineWidth = 2;
    int n = 0;
    for (auto _ : state) {
        r->BeginFrame(Color::Black());
        // The counter never repeats, so no earlier string can be reused. Formatting happens inside
        // the loop and is part of the measured time.
        r->DrawText(style, fmt::format("Time {}", n++), {4, 4});
        r->EndFrame();
    }
}
BENCHMARK(BM_TextChanging)->Unit(benchmark::kMicrosecond);

// The fixed seed gives each run the same particles. The emitter's lambda holds a reference to the
// generator, which therefore has to be declared before the emitter and outlive it.
void BM_ParticlesUpdate1000(benchmark::State& state) {
    Random random(1);
    ParticleSettings s;
    s.maxParticles = 1000;
    s.emissionRate = 2000;
    s.gravity = {0, -9.8f};
    s.spread = 360;
    ParticleEmitter e(s, [&] { return random.Value(); });
    // Two simulated seconds of warm-up: about 33 particles a step would reach the cap of 1000
    // after some 30 steps if none expired, so the timed updates start from a filled emitter.
    for (int i = 0; i < 120; ++i) e.Update(1.0f / 60);
    for (auto _ : state) {
        e.Update(1.0f / 60);
        benchmark::DoNotOptimize(e.Count());
    }
    // Lifetime keeps its default here, so the live count may sit below the cap; the counter shows
    // how many particles the time stands for.
    state.counters["particles"] = e.Count();
}
BENCHMARK(BM_ParticlesUpdate1000)->Unit(benchmark::kMicrosecond);

void BM_ParticlesDrawNull1000(benchmark::State& state) {
    Random random(1);
    ParticleSettings s;
    s.maxParticles = 1000;
    s.emissionRate = 2000;
    // A lifetime of 5 seconds outlasts the one-second warm-up, so nothing expires before drawing.
    // The loop never updates the emitter, and each iteration draws the same set.
    s.lifetimeMin = s.lifetimeMax = 5;
    ParticleEmitter e(s, [&] { return random.Value(); });
    for (int i = 0; i < 60; ++i) e.Update(1.0f / 60);
    NullRenderer r;
    Camera2D camera;
    for (auto _ : state) {
        r.BeginFrame(Color::Black());
        e.Draw(r, camera);
        r.EndFrame();
    }
}
BENCHMARK(BM_ParticlesDrawNull1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
