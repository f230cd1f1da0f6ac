/*
 * Provides the fixture and file writers that the scene rendering tests build on. The fixture joins
 * a runtime to an offscreen renderer, its helpers put cameras and sprites in the active scene, and
 * Frame() steps the runtime and reads the pixels back. WritePng() and WriteText() put content
 * files on disk, which a test must do before loading them.
 */
#pragma once
// A scene drawn offscreen at 320×180 through a camera at 16 screen pixels per unit (orthographic size
// 5.625), so one art pixel is one screen pixel: world (0, 0) is screen (160, 90), world y up is screen up.
#include "engine/anim/AnimationSystem.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <vector>

namespace engine::test {

constexpr uint32_t kBlack = PackRgba(0, 0, 0);
constexpr uint32_t kRed = PackRgba(255, 0, 0);
constexpr uint32_t kGreen = PackRgba(0, 255, 0);
constexpr uint32_t kBlue = PackRgba(0, 0, 255);

class RenderScene : public ::testing::Test {
protected:
    RenderScene() {
        RegisterRender(rt);
        // Order matters: a layer's position here is its sorting index, so later names draw over
        // earlier ones.
        rt.content.MutableProject().sortingLayers = {"Background", "Default", "Player"};
        rt.content.MutableProject().tags = {"Untagged", "MainCamera"};
        UseRenderer(rt, renderer.get());
    }
    ~RenderScene() override {
        // This runs before the members are destroyed, so the runtime and the renderer still exist
        // when the assets are released.
        AssetLibrary::Release(rt);
    }

    Scene& S() { return rt.ActiveScene(); }

    Camera* MakeCamera(Vector2 at = {}, const char* tag = "MainCamera") {
        SceneObject* o = S().CreateObject("Camera");
        o->tag = tag;
        o->GetTransform().SetPosition({at.x, at.y, -10});
        auto* c = o->AddComponent<Camera>();
        // This is half the view's height in units: 180 / (2 × 5.625) gives 16 pixels per unit.
        c->orthographicSize = 5.625f;
        c->backgroundColor = Color::Black();
        return c;
    }

    /// A texture of `w`×`h` pixels, coloured per pixel by `paint(x, y)` (y from the top).
    template <class Paint> TextureId Texture(int w, int h, Paint paint) {
        // Pixels are stored row by row, so (x, y) is at y × w + x.
        std::vector<uint32_t> px(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = paint(x, y);
        return renderer->CreateTexture(w, h, px.data());
    }
    const Sprite* MakeSprite(TextureId texture, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        // A deque keeps its elements in place when it grows at the end, so sprite pointers handed
        // out earlier stay valid.
        Sprite& s = sprites.emplace_back();
        s.texture = texture;
        s.rect = {0, 0, size.x, size.y};
        s.pivot = pivot;
        return &s;
    }
    const Sprite* Solid(uint32_t colour, int w = 16, int h = 16) {
        return MakeSprite(Texture(w, h, [&](int, int) { return colour; }), {float(w), float(h)});
    }
    SpriteRenderer* Place(const Sprite* sprite, Vector2 at, const char* layer = "Default", int order = 0) {
        SceneObject* o = S().CreateObject("Sprite");
        o->GetTransform().SetPosition({at.x, at.y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayer = layer;
        r->sortingOrder = order;
        return r;
    }
    // Each call advances the scene by one step, which tests that count steps or elapsed time must
    // include.
    Pixels Frame() {
        rt.Step();
        return Read(*renderer);
    }

    // Declaration order matters: the runtime is built from the scratch path, and it is destroyed
    // before the renderer it was given and the folder it reads.
    ScratchDir scratch;
    std::unique_ptr<Renderer> renderer = CreateOffscreenRenderer(320, 180);
    Runtime rt{scratch.path.string()};
    std::deque<Sprite> sprites;
};

/// Writes a PNG of `w`×`h` pixels painted by `paint(x, y)` through a second offscreen renderer.
template <class Paint> void WritePng(const std::string& path, int w, int h, Paint paint) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto r = CreateOffscreenRenderer(w, h);
    r->BeginFrame(Color::Black());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) r->FillRect({float(x), float(y), 1, 1}, UnpackRgba(paint(x, y)));
    r->EndFrame();
    // A failed assertion leaves only this function; the caller carries on with the test marked as
    // failed.
    ASSERT_TRUE(r->SaveScreenshot(path));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // function returns.
    std::ofstream(path) << text;
}

}  // namespace engine::test
