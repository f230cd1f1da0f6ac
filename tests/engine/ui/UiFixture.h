#pragma once
// A running scene with input, a null renderer and a canvas, and helpers to place elements and to play
// pointer frames.
#include "engine/input/InputState.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterInterface.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace uitest {

using namespace engine;

/// Writes "<object>.<method>" into a shared journal for every call by name.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Receiver : public Component {
public:
    void Left() { Note("Left"); }
    void Right() { Note("Right"); }
    void Jump() { Note("Jump"); }
    void Describe(Describer& d) override {
        d.Method("Left", &Receiver::Left).Method("Right", &Receiver::Right).Method("Jump", &Receiver::Jump);
    }

private:
    void Note(const char* what) { Calls().push_back(GameObject().name + "." + what); }
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Calls().clear();
        RegisterInterface(rt.registry);
        rt.registry.Register<Receiver>("Receiver");
        rt.input = &input;
        rt.renderer = &renderer;
        rt.onBeginDraw = [this] { renderer.BeginFrame(Color::Black()); };
        rt.onRender = [this] {
            DrawInterface(rt.ActiveScene());
            renderer.EndFrame();
        };
        canvasObject = Scene().CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    engine::Scene& Scene() { return rt.ActiveScene(); }
    InterfaceSystem& System() { return Scene().GetSystem<InterfaceSystem>(); }

    /// A child element with the given placement (y up, reference pixels).
    RectTransform* Element(const char* name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 position, Vector2 size) {
        SceneObject* o = Scene().CreateObject(name, parent ? parent : canvasObject);
        auto* rt_ = o->AddComponent<RectTransform>();
        rt_->anchorMin = anchorMin;
        rt_->anchorMax = anchorMax;
        rt_->pivot = pivot;
        rt_->anchoredPosition = position;
        rt_->sizeDelta = size;
        return rt_;
    }
    /// A box anchored at the canvas's lower-left corner: x, y, width, height in reference pixels.
    RectTransform* Box(const char* name, Rect r, SceneObject* parent = nullptr) {
        return Element(name, parent, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    }
    /// A box with an image and a button bound to `Target.<method>` for its click.
    Button* MakeButton(const char* name, Rect r, SceneObject* parent = nullptr) {
        SceneObject* o = &Box(name, r, parent)->GameObject();
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }
    SceneObject* Target() {
        if (SceneObject* t = Scene().Find("Target")) return t;
        SceneObject* t = Scene().CreateObject("Target");
        t->AddComponent<Receiver>();
        return t;
    }

    /// One frame: the events given, then a step.
    void Frame(const std::function<void()>& events = {}) {
        input.BeginFrame();
        if (events) events();
        rt.Step();
    }
    /// The centre of an element on screen.
    static Vector2 Centre(const Component& c) { return c.GameObject().GetComponent<RectTransform>()->ScreenRect().Center(); }

    Runtime rt;
    InputState input;
    NullRenderer renderer{{1280, 720}};
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
