/*
 * Keeps a scene's canvases and focus scopes, gives each pointer to one element, and draws the
 * canvases in order. Route first cancels holds that cannot go on, then handles releases, presses
 * and drags, and last hands keys and pads to the focus navigation. Hit testing walks the tree in
 * the reverse of the drawing order, so TopmostIn and DrawTree have to change together.
 */
#include "engine/ui/InterfaceSystem.h"

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// An object without a RectTransform passes its parent's frame on unchanged.
UiFrame ChildFrame(const SceneObject& child, const UiFrame& parent) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    return rt ? rt->Place(parent) : parent;
}

// A canvas further down a tree is drawn and hit as a canvas of its own, not as a child.
bool Usable(const SceneObject& o) { return o.ActiveSelf() && !o.IsDestroyed() && !o.GetComponent<Canvas>(); }

}  // namespace

InterfaceSystem::InterfaceSystem(Scene& s) : SceneSystem(s) { canvases.reserve(4); }

InterfaceSystem::~InterfaceSystem() {
    // Selectables kept across a scene change must not stay held by a pointer nobody routes any more.
    for (auto& owner : owners)
        if (Selectable* s = owner.Get()) s->PointerForget();
}

void InterfaceSystem::Add(Canvas& canvas) {
    for (const auto& c : canvases)
        if (c.Get() == &canvas) return;
    canvases.emplace_back(&canvas);
}

// One pass drops empty references and looks for the scope, so joining at every OnEnable neither
// repeats an entry nor piles up scopes that are gone.
void InterfaceSystem::AddScope(FocusScope& scope) {
    size_t kept = 0;
    bool present = false;
    for (size_t i = 0; i < scopes.size(); ++i)
        if (scopes[i]) {
            present = present || scopes[i].Get() == &scope;
            scopes[kept++] = scopes[i];
        }
    scopes.resize(kept);
    if (!present) scopes.emplace_back(&scope);
}

void InterfaceSystem::SortCanvases() {
    // Empty references go first, since the sort and the callers dereference the entries without a
    // test.
    size_t kept = 0;
    for (size_t i = 0; i < canvases.size(); ++i)
        if (canvases[i]) canvases[kept++] = canvases[i];
    canvases.resize(kept);
    // Insertion sort: stable, and allocates nothing.
    for (size_t i = 1; i < canvases.size(); ++i) {
        Ref<Canvas> c = canvases[i];
        size_t j = i;
        // Strictly greater, so canvases of equal order stay as they joined: orders 2, 0, 2 become
        // 0, 2, 2 with the first 2 still ahead.
        for (; j > 0 && canvases[j - 1]->sortingOrder > c->sortingOrder; --j) canvases[j] = canvases[j - 1];
        canvases[j] = c;
    }
}

// Children are searched before the object's own graphics, last to first, because later ones are
// drawn on top. The search enters children even when the point is outside this object's rectangle,
// so a child that sticks out can be hit.
InterfaceSystem::Hit InterfaceSystem::TopmostIn(SceneObject& object, const UiFrame& frame, Vector2 p) {
    const auto& children = object.GetTransform().Children();
    for (size_t i = children.size(); i-- > 0;) {
        SceneObject& child = children[i]->Owner();
        if (!Usable(child)) continue;
        Hit h = TopmostIn(child, ChildFrame(child, frame), p);
        if (h.graphic) return h;
    }
    const auto& components = object.Components();
    for (size_t i = components.size(); i-- > 0;) {
        auto* ui = dynamic_cast<InterfaceComponent*>(components[i].get());
        Graphic* g = ui ? ui->AsGraphic() : nullptr;
        if (g && g->Enabled() && g->raycastTarget && frame.ScreenRect().Contains(p)) return {g, &object};
    }
    return {};
}

Graphic* InterfaceSystem::GraphicAt(Vector2 p) {
    SortCanvases();
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i].Get();
        if (!canvas->IsActiveAndEnabled() || canvas->GameObject().IsDestroyed()) continue;
        Hit h = TopmostIn(canvas->GameObject(), canvas->RootFrame(), p);
        if (h.graphic) return h.graphic;
    }
    return nullptr;
}

// Climbs from the hit object towards the root. The canvas object's own components are still looked
// at before the climb stops, so a nested canvas does not pass pointers to a selectable outside it.
Selectable* InterfaceSystem::HandlerFor(SceneObject* object) const {
    for (; object; object = object->GetTransform().Parent() ? &object->GetTransform().Parent()->Owner() : nullptr) {
        for (const auto& c : object->Components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->Enabled()) return s;
        if (object->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Selectable* InterfaceSystem::SelectableAt(Vector2 p) {
    Graphic* g = GraphicAt(p);
    return g ? HandlerFor(&g->GameObject()) : nullptr;
}

Selectable* InterfaceSystem::OwnerOf(int pointerId) const {
    if (pointerId < 0 || pointerId > MaxPointerId) return nullptr;
    return owners[static_cast<size_t>(pointerId)].Get();
}

// The id indexes the array unchecked, so callers must pass 0 to MaxPointerId.
void InterfaceSystem::Release(int pointerId, bool cancel, Vector2 p) {
    Ref<Selectable> owner = owners[static_cast<size_t>(pointerId)];
    owners[static_cast<size_t>(pointerId)].Reset();  // before the events run, so they see it free
    Selectable* s = owner.Get();
    if (!s) return;
    if (cancel)
        s->PointerCancel(pointerId);
    else
        s->PointerRelease(pointerId, p);
}

void InterfaceSystem::Route() {
    const InputState* input = scene.GetRuntime().input;
    // Runs before the input test below, so that without input the held selectables get a cancel
    // instead of staying pressed.
    for (int id = 0; id <= MaxPointerId; ++id) {
        Selectable* s = owners[static_cast<size_t>(id)].Get();
        if (!s) continue;
        const Pointer* p = input ? input->FindPointer(id) : nullptr;
        if (!s->IsInteractable() || !p) Release(id, true, {});
    }
    if (!input) return;
    const std::vector<Pointer>& pointers = input->Pointers();
    for (size_t i = 0; i < pointers.size(); ++i) {
        const Pointer p = pointers[i];
        if (p.id < 0 || p.id > MaxPointerId) continue;
        auto slot = static_cast<size_t>(p.id);
        // Release comes before press: a pointer that went up and down again within one frame frees
        // its slot here and can be given out anew.
        if (owners[slot] && p.releasedThisFrame) Release(p.id, false, p.position);
        if (p.pressedThisFrame && !owners[slot]) {
            Selectable* s = SelectableAt(p.position);
            if (s && s->IsInteractable() && s->PointerPress(p.id, p.position)) {
                // Stored only once PointerPress accepts; after a refusal the slot stays empty and
                // the pointer drags nothing until it goes down again.
                owners[slot] = s;
                if (!p.down) Release(p.id, false, p.position);  // down and up within this frame
            }
        } else if (Selectable* s = owners[slot].Get(); s && p.down) {
            s->PointerDrag(p.id, p.position);
        }
    }
    // Handlers may have added canvases, and a frame without a press has not sorted at all, but the
    // focus update needs the drawing order.
    SortCanvases();
    focus.Update(scene, *input, canvases, scopes, Canvas::ScreenSizeOf(scene.GetRuntime()));
}

// All components refresh before any graphic draws, so a tint set by a button reaches an image that
// stands before it on the same object.
void InterfaceSystem::DrawTree(SceneObject& object, const UiFrame& frame, Renderer& renderer) {
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* ui = dynamic_cast<InterfaceComponent*>(components[i].get()); ui && ui->Enabled()) ui->Refresh();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* ui = dynamic_cast<InterfaceComponent*>(components[i].get());
        if (Graphic* g = ui ? ui->AsGraphic() : nullptr; g && g->Enabled()) g->Draw(renderer, frame);
    }
    const auto& children = object.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->Owner();
        if (Usable(child)) DrawTree(child, ChildFrame(child, frame), renderer);
    }
}

void InterfaceSystem::Draw(Renderer& renderer) {
    SortCanvases();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* canvas = canvases[i].Get();
        if (canvas->IsActiveAndEnabled() && !canvas->GameObject().IsDestroyed())
            DrawTree(canvas->GameObject(), canvas->RootFrame(), renderer);
    }
    focus.Draw(renderer);
}

void RouteInterfaceInput(Scene& scene) {
    if (auto* s = scene.FindSystem<InterfaceSystem>()) s->Route();
}

void DrawInterface(Scene& scene) {
    Renderer* renderer = scene.GetRuntime().renderer;
    if (auto* s = scene.FindSystem<InterfaceSystem>(); s && renderer) s->Draw(*renderer);
}

}  // namespace engine
