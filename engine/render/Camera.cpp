/*
 * Gives a scene object an orthographic view and converts points through it. Every conversion goes
 * through View, which refreshes the stored Camera2D from the transform, the fields and the screen
 * size, so no separate update step is needed before asking. OnEnable and LateUpdate keep the
 * camera listed in its scene's RenderSystem, where Main looks it up.
 */
#include "engine/render/Camera.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

Camera* Camera::Main(Scene& scene) {
    RenderSystem* system = scene.FindSystem<RenderSystem>();
    return system ? system->MainCamera() : nullptr;
}

const Camera2D& Camera::View() const {
    Runtime& runtime = GetRuntime();
    Vector2 screen = runtime.renderer ? runtime.renderer->ScreenSize() : kHeadlessScreen;
    view.position = GetTransform().Position().XY();
    view.orthographicSize = orthographicSize;
    view.pixelPerfect = pixelPerfect;
    view.viewport = {0, 0, screen.x, screen.y};
    // Callers share this one member: a later call rewrites what an earlier reference shows.
    return view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 p = View().WorldToScreen(world.XY());
    return {p.x, p.y, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 p = View().ScreenToWorld(screen.XY());
    return {p.x, p.y, 0};
}

float Camera::Aspect() const {
    const Rect& v = View().viewport;
    // A screen without height gives 1 instead of a division by zero.
    return v.height > 0 ? v.width / v.height : 1;
}

Rect Camera::ViewRect() const { return View().ViewRect(); }

void Camera::OnEnable() { GetScene().GetSystem<RenderSystem>().Add(*this); }

// A camera kept across a scene change joins the new scene's system.
void Camera::LateUpdate() {
    RenderSystem* system = GetScene().FindSystem<RenderSystem>();
    // The membership test prevents adding the camera again on each frame.
    if (!system || !system->HasCamera(*this)) GetScene().GetSystem<RenderSystem>().Add(*this);
}

void Camera::Describe(Describer& d) {
    d.Field("orthographicSize", orthographicSize).Field("backgroundColor", backgroundColor);
    d.Field("pixelPerfect", pixelPerfect).Field("tint", tint);
}

}  // namespace engine
