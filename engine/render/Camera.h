#pragma once
// The scene's camera: an orthographic view centred on its object's position. orthographicSize is half the
// view's height in world units (7.5: 15 units tall, about 26.7 wide at 16:9). In pixel-perfect mode the
// scale snaps to whole screen pixels per art pixel (16 art pixels per unit), so the view shown can be a
// little taller or shorter than asked; ViewRect() and the point mappings give what is really shown.
#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    /// The size screens have when the run has no renderer (headless): the default window.
    static constexpr Vector2 kHeadlessScreen{1280, 720};

    /// The palette's sky blue.
    static constexpr Color kDefaultBackground{41 / 255.0f, 173 / 255.0f, 1.0f, 1};

    float orthographicSize = 7.5f;
    Color backgroundColor = kDefaultBackground;
    bool pixelPerfect = true;
    /// Multiplies every colour the world is drawn in (a dark tint for caves); the interface is not tinted.
    Color tint = Color::White();

    /// The active, enabled camera on an object tagged "MainCamera", else the first active enabled camera
    /// (in the order they were enabled); null when the scene has none.
    static Camera* Main(Scene& scene);

    /// A world point to screen pixels (origin top-left, y down); z is kept.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Screen pixels to the world point shown there, at z 0.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Width over height of the screen.
    float Aspect() const;
    /// The world rectangle in view (x, y its lower-left corner).
    Rect ViewRect() const;
    /// The view as drawn now: at the object's position, over the whole screen.
    const Camera2D& View() const;

    void OnEnable() override;
    void LateUpdate() override;
    void Describe(Describer& d) override;

private:
    mutable Camera2D view;
};

}  // namespace engine
