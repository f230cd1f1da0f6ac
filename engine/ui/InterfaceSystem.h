#pragma once
// The screen-space interface of a scene: its canvases, pointer routing and drawing.
//
// Frame hooks:
//   * pointers are routed in the system's FixedStep phase (after Start, before Update), so buttons
//     report presses and IsHeld() to this frame's Update, whatever the time scale. The frame loop needs
//     no call for it; RouteInterfaceInput(scene) routes once more, for code that drives a scene without
//     Runtime::Step (tools), and must not be added to a stepped frame.
//   * DrawInterface(scene) draws every canvas over the world: call it from Runtime::onRender, before
//     the frame ends. It does nothing without a renderer; layout and routing work without one.
//
// Routing: each pointer that goes down is given to the topmost graphic under it that catches pointers
// (later siblings and deeper children are on top; higher canvases first; inactive objects and disabled
// components are skipped), then to the nearest enabled Button or Slider on that object or above it. A
// graphic without one swallows the pointer (panels shield what lies behind them), and so does a
// selectable that is not interactable. The selectable keeps that pointer until it goes up.
// After the pointers, focus navigation takes the keys and pads (FocusNavigator, FocusScope) and its ring
// is drawn over every canvas.
// Events run while pointers are routed: a handler may activate, deactivate or destroy objects and start
// an asynchronous scene load, but must not replace the scene on the spot (LoadSceneNow).
#include "engine/core/Math.h"
#include "engine/input/Pointer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiFrame.h"

#include <array>
#include <vector>

namespace engine {

class Canvas;
class FocusScope;
class Graphic;
class Renderer;
class Scene;
class SceneObject;
class Selectable;

class InterfaceSystem : public SceneSystem {
public:
    explicit InterfaceSystem(Scene& scene);
    ~InterfaceSystem() override;

    /// Adds a canvas (once; adding it again does nothing).
    void Add(Canvas& canvas);
    /// Adds a focus scope (once); scopes that are inactive or gone are passed over.
    void AddScope(FocusScope& scope);

    void FixedStep() override { Route(); }
    /// Routes the pointers of the input state as they are now.
    void Route();
    /// Draws every active canvas in order.
    void Draw(Renderer& renderer);

    /// The topmost graphic catching pointers at a screen point, or null.
    Graphic* GraphicAt(Vector2 screenPoint);
    /// The selectable a pointer going down at this point goes to (interactable or not), or null.
    Selectable* SelectableAt(Vector2 screenPoint);
    /// The selectable holding a pointer, or null.
    Selectable* OwnerOf(int pointerId) const;
    /// The focus navigation of this interface.
    const FocusNavigator& Focus() const { return focus; }

private:
    struct Hit {
        Graphic* graphic = nullptr;
        SceneObject* object = nullptr;
    };
    void SortCanvases();
    Hit TopmostIn(SceneObject& object, const UiFrame& frame, Vector2 p);
    void DrawTree(SceneObject& object, const UiFrame& frame, Renderer& renderer);
    Selectable* HandlerFor(SceneObject* hit) const;
    void Release(int pointerId, bool cancel, Vector2 p);

    std::vector<Ref<Canvas>> canvases;
    std::array<Ref<Selectable>, MaxPointerId + 1> owners;  // by pointer id
    std::vector<Ref<FocusScope>> scopes;
    FocusNavigator focus;
};

/// Routes pointers for the scene's interface now (nothing without a canvas or input).
void RouteInterfaceInput(Scene& scene);
/// Draws the scene's interface with the run's renderer (nothing without a renderer or a canvas).
void DrawInterface(Scene& scene);

}  // namespace engine
