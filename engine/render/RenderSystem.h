#pragma once
// Draws a scene's world: every active, enabled render component (sprites, tile maps, repeating textures,
// particles) through the main camera, sorted by (sorting layer index, order, creation order), skipping
// what lies outside the view. Components and cameras join the system of their scene when enabled.
//
// Frame protocol (who begins and ends a drawn frame):
//   Runtime::Step → onBeginDraw → scene systems' Render (this draws the world) → onRender → next phase.
//   * onBeginDraw must begin the frame: call BeginWorldFrame(runtime), which clears the screen with the
//     main camera's background colour (the default sky when there is no camera). It works for scenes
//     without any render component too.
//   * onRender draws the interface over the world and then ends the frame: EndWorldFrame(runtime)
//     (Renderer::EndFrame, which presents it and keeps it for screenshots).
//   UseRenderer(runtime, renderer) sets the renderer and both hooks that way (tests, tools); the
//   application sets its own onRender that draws the interface before ending the frame.
// The world is drawn in art pixels into a layer of the view's size (1280×720 at 3 screen pixels per art
// pixel: 427×240) and scaled up by that whole number, so every art pixel is an even square at any window
// size and a frame fills a ninth of the pixels; the interface then draws at screen resolution. A camera
// that does not snap to a whole scale, a frame showing world text, or a backend without the layer draws
// the world straight onto the screen.
// Render() never begins or ends a frame, so other systems may draw after it in the same frame.
//
// Visibility (RenderComponent::IsVisible) is worked out every frame in the animation phase, whether or not
// the frame is drawn, so game code that reacts to it behaves the same in headless and windowed runs. A run
// without a renderer sees through a 1280×720 screen.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Camera2D;
class RenderComponent;
class Renderer;
class Runtime;

struct RenderStats {
    int members = 0;  // render components of the scene, active or not
    int drawn = 0;    // drawn in the last drawn frame
    int culled = 0;   // active and enabled but outside the view in that frame
};

class RenderSystem : public SceneSystem {
public:
    explicit RenderSystem(Scene& scene);

    /// Cameras follow their objects; visibility of every component is worked out.
    void Animate() override;
    /// Draws the world when the run has a renderer (nothing in headless runs).
    void Render() override;

    void Add(RenderComponent& component);
    void Add(Camera& camera);
    bool HasCamera(const Camera& camera) const;
    /// See Camera::Main.
    Camera* MainCamera() const;

    /// Unique among the systems of a process, so a component can tell that it moved to a new scene.
    uint64_t Serial() const { return serial; }
    /// Counts the visibility passes; a component seen in the latest one is visible.
    long VisibilityPass() const { return pass; }
    const RenderStats& Stats() const { return stats; }

private:
    void Compact();

    uint64_t serial;
    long pass = 0;
    std::vector<Ref<RenderComponent>> members;
    std::vector<Ref<Camera>> cameras;
    struct Item {
        int layer;
        int order;
        uint64_t creation;
        RenderComponent* component;
    };
    std::vector<Item> items;              // reused every frame
    std::vector<const Camera2D*> views;   // reused every frame
    RenderStats stats;
};

/// The view of `screen` in art pixels (one per layer pixel, origin top-left) when every art pixel covers
/// `scale` × `scale` whole screen pixels; false when the camera does not snap to a whole scale.
bool ArtView(const Camera2D& screen, Camera2D& art, int& scale);

/// Begins a drawn frame, cleared with the main camera's background colour. Nothing without a renderer.
void BeginWorldFrame(Runtime& runtime);
/// Ends the drawn frame (presents it). Nothing without a renderer.
void EndWorldFrame(Runtime& runtime);
/// Gives the run a renderer and makes every drawn frame begin with BeginWorldFrame and end with
/// EndWorldFrame (after the scene's systems drew). Null clears the renderer and both hooks.
void UseRenderer(Runtime& runtime, Renderer* renderer);
/// The colour BeginWorldFrame clears with: the main camera's background under its tint.
Color WorldBackground(Runtime& runtime);
/// Writes the last drawn frame to a PNG file; false (and a log line) without a renderer or on failure.
bool SaveScreenshot(Runtime& runtime, const std::string& path);

}  // namespace engine
