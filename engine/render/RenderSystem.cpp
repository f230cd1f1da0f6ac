/*
 * Keeps a scene's render components and cameras and turns them into drawn frames. Animate marks
 * what the active cameras see. Render takes the main camera, culls and sorts the members into
 * items, and draws them in art pixels where ArtView and the renderer allow it. Both run Compact
 * before walking the lists, because the refs in them may point to objects that are gone or have
 * moved to another scene. The free functions begin and end the frame around Render through the
 * runtime's hooks.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Starts at 1 so that a new component's systemSerial of 0 matches no system.
uint64_t nextSerial = 1;

bool Overlaps(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

RenderSystem::RenderSystem(Scene& scene_) : SceneSystem(scene_), serial(nextSerial++) {}

void RenderSystem::Add(RenderComponent& component) {
    // The stamp makes a repeated Add harmless without searching the members.
    if (component.systemSerial == serial) return;
    component.systemSerial = serial;
    // Each system counts its own passes, so a number from the former system could happen to equal
    // this one's and make the component look visible.
    component.visiblePass = -1;
    members.emplace_back(&component);
}

void RenderSystem::Add(Camera& camera) {
    // Cameras get no stamp from this system, so a duplicate is found by searching the list.
    if (!HasCamera(camera)) cameras.emplace_back(&camera);
}

bool RenderSystem::HasCamera(const Camera& camera) const {
    return std::any_of(cameras.begin(), cameras.end(), [&](const Ref<Camera>& c) { return c.Get() == &camera; });
}

Camera* RenderSystem::MainCamera() const {
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : cameras) {
        Camera* c = ref.Get();
        // Callers may ask before Compact has run, so dead refs and cameras moved to another scene
        // are skipped here too.
        if (!c || !c->IsActiveAndEnabled() || &c->GetScene() != &scene) continue;
        if (c->GameObject().CompareTag("MainCamera")) return c;
        // Without a tagged camera, the first active one in joining order is used.
        if (!first) first = c;
    }
    return first;
}

void RenderSystem::Compact() {
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [this](const Ref<RenderComponent>& r) {
                                     // The null test must come first, since the other two read
                                     // through the ref. A component that has joined another system
                                     // carries that system's serial and drops out here.
                                     return !r || r->systemSerial != serial || &r->GetScene() != &scene;
                                 }),
                  members.end());
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [this](const Ref<Camera>& c) { return !c || &c->GetScene() != &scene; }),
                  cameras.end());
    stats.members = int(members.size());
}

void RenderSystem::Animate() {
    Compact();
    // Advances before the early return below, so that with no active camera everything seen
    // earlier stops being visible.
    ++pass;
    views.clear();
    for (const Ref<Camera>& c : cameras)
        if (c->IsActiveAndEnabled()) views.push_back(&c->View());
    if (views.empty()) return;
    for (const Ref<RenderComponent>& ref : members) {
        RenderComponent& r = *ref;
        if (!r.IsActiveAndEnabled()) continue;
        for (const Camera2D* view : views) {
            Rect bounds;
            if (r.WorldBounds(*view, bounds) && Overlaps(bounds, view->ViewRect())) {
                r.visiblePass = pass;
                break;
            }
        }
    }
}

void RenderSystem::Render() {
    Renderer* renderer = scene.GetRuntime().renderer;
    if (!renderer) return;
    Compact();
    stats.drawn = stats.culled = 0;
    Camera* main = MainCamera();
    if (!main) return;
    const Camera2D& view = main->View();
    const Rect shown = view.ViewRect();
    items.clear();
    for (const Ref<RenderComponent>& ref : members) {
        RenderComponent& r = *ref;
        if (!r.IsActiveAndEnabled()) continue;
        Rect bounds;
        // A component without bounds, such as a particle system with no live particles, is counted
        // as culled as well.
        if (r.WorldBounds(view, bounds) && Overlaps(bounds, shown))
            items.push_back({r.SortingLayerIndex(), r.sortingOrder, r.creation, &r});
        else
            ++stats.culled;
    }
    // Creation numbers differ between components, so no two items tie. That matters because
    // std::sort does not keep the order of equal elements.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.creation < b.creation;
    });
    stats.drawn = int(items.size());
    // The camera's tint lights the world pass only; the interface draws after it untinted.
    renderer->SetTint(main->tint);
    int scale = 0;
    Camera2D art;
    bool inArtPixels = ArtView(view, art, scale) && std::none_of(items.begin(), items.end(), [](const Item& i) {
        return i.component->NeedsScreenResolution();
    });
    if (inArtPixels) {
        // Rounded up so that a partly covered art pixel at the edge still has room: a width of
        // 1280 at scale 3 is 426.67 and becomes 427.
        int width = int(std::ceil(art.viewport.width)), height = int(std::ceil(art.viewport.height));
        // The renderer may refuse the layer. The items then draw through the screen view, and
        // EndWorldLayer is not called.
        inArtPixels = renderer->BeginWorldLayer(width, height, WorldBackground(scene.GetRuntime()));
    }
    for (const Item& item : items) item.component->Draw(*renderer, inArtPixels ? art : view);
    if (inArtPixels) renderer->EndWorldLayer(scale);
    renderer->SetTint(Color::White());
}

bool ArtView(const Camera2D& screen, Camera2D& art, int& scale) {
    float s = screen.PixelScale();
    // Only whole scales from 1 to 64 pass: 3 does, while 2.5 fails the floor test. On false, art
    // and scale are left untouched.
    if (!screen.pixelPerfect || s < 1 || s != std::floor(s) || s > 64) return false;
    scale = int(s);
    // Copied whole first, so that the camera's other values carry over and only the viewport and
    // the size are replaced.
    art = screen;
    art.viewport = {0, 0, screen.viewport.width / s, screen.viewport.height / s};
    // Exactly one art pixel per pixel of the layer.
    art.orthographicSize = art.viewport.height / (2 * Camera2D::kArtPixelsPerUnit);
    return true;
}

Color WorldBackground(Runtime& runtime) {
    if (Camera* main = Camera::Main(runtime.ActiveScene())) {
        // BeginWorldFrame clears before Render sets the tint, so the tint is multiplied in here: a
        // channel of 0.8 under a tint of 0.5 gives 0.4. Alpha stays as it is.
        Color c = main->backgroundColor, t = main->tint;
        return {c.r * t.r, c.g * t.g, c.b * t.b, c.a};
    }
    return Camera::kDefaultBackground;
}

void BeginWorldFrame(Runtime& runtime) {
    if (runtime.renderer) runtime.renderer->BeginFrame(WorldBackground(runtime));
}

void EndWorldFrame(Runtime& runtime) {
    if (runtime.renderer) runtime.renderer->EndFrame();
}

// Stores only the pointer, so the renderer must outlive its use by the run. Both hooks are
// overwritten, so an application with its own onRender has to set it after this call.
void UseRenderer(Runtime& runtime, Renderer* renderer) {
    runtime.renderer = renderer;
    if (!renderer) {
        runtime.onBeginDraw = nullptr;
        runtime.onRender = nullptr;
        return;
    }
    // The hooks read runtime.renderer when they run instead of capturing the renderer, and they
    // live in the runtime they refer to.
    runtime.onBeginDraw = [&runtime] { BeginWorldFrame(runtime); };
    runtime.onRender = [&runtime] { EndWorldFrame(runtime); };
}

bool SaveScreenshot(Runtime& runtime, const std::string& path) {
    if (!runtime.renderer) {
        Log::Error("cannot save a screenshot to {}: nothing is drawn in this run", Log::Escape(path));
        return false;
    }
    return runtime.renderer->SaveScreenshot(path);
}

}  // namespace engine
