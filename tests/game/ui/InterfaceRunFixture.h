#pragma once
// What the tests of a screen run share: a runtime with stored settings and input, stepped a frame at a
// time with the events of that frame, an offscreen renderer that draws the world and the interface when
// asked, and the elements found, seen and tapped under one root of the scene.
#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include "BuildPaths.h"

namespace interfacerun {

class InterfaceRunFixture : public ::testing::Test {
protected:
    /// `root` is the path (with its closing "/") that Find looks under.
    explicit InterfaceRunFixture(std::string root) : findRoot(std::move(root)) {}

    /// A new runtime over the source content, with the stored settings and the input.
    void NewRuntime() {
        rt = std::make_unique<engine::Runtime>(SKIPJACK_SOURCE_CONTENT);
        rt->settings = settings.get();
        rt->input = &input;
    }
    /// Gives the run an offscreen renderer of that size, drawing the world and then the interface.
    void DrawOffscreen(int width, int height) {
        renderer = engine::CreateOffscreenRenderer(width, height);
        ASSERT_TRUE(renderer);
        engine::UseRenderer(*rt, renderer.get());
        rt->onRender = [this] {
            engine::DrawInterface(rt->ActiveScene());
            engine::EndWorldFrame(*rt);
        };
    }

    void TearDown() override {
        rt.reset();
        game::GlobalValue::ResetRunState();
    }

    /// One frame with the events given; frames are drawn only when asked (drawing costs milliseconds).
    template <class F> void Frame(F&& events, bool draw = false) {
        input.BeginFrame();
        events();
        rt->Step(draw);
    }
    void Frame() { Frame([] {}); }
    void DrawFrame() { Frame([] {}, true); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Steps until `done` holds, at most `limit` frames; the number of frames it took, or -1.
    template <class F> int StepUntil(F&& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }

    engine::SceneObject* Find(const std::string& path) const { return rt->ActiveScene().Find(findRoot + path); }
    bool Visible(const std::string& path) const {
        engine::SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    /// A tap (down, then up a frame later) at the centre of an element.
    void Tap(const std::string& path) {
        engine::SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Vector2 at = o->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        Frame([&] { input.PointerDown(1, at); });
        Frame([&] { input.PointerUp(1, at); });
    }

    std::string findRoot;
    std::unique_ptr<engine::StoredSettings> settings;
    engine::InputState input;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::Runtime> rt;  // last, so that it goes first: its teardown still reaches the rest
};

/// A screen run driven by keys as well: a key goes down in one frame and up in the next.
class KeyedRunFixture : public InterfaceRunFixture {
protected:
    using InterfaceRunFixture::InterfaceRunFixture;

    void Key(engine::Key key) {
        Frame([&] { input.SetKey(key, true); });
        Frame([&] { input.SetKey(key, false); });
    }
    void Keys(std::initializer_list<engine::Key> keys) {
        for (engine::Key k : keys) Key(k);
    }
};

}  // namespace interfacerun
