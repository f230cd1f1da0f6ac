/*
 * Follows one pointer from press to release and turns it into messages for the targets on the
 * objects under it, plus events for the whole screen. Update takes the first new press and then
 * tracks that pointer alone until it is released or disappears. Between frames hitList remembers
 * what was under it, and Move compares that with the new hits to choose between drag, enter and
 * exit. Every message carries tpea, which is refreshed before it is sent.
 */
#include "game/rewards/TouchPadS.h"

#include "engine/input/InputState.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/InterfaceSystem.h"

#include <algorithm>

namespace game {

TouchPadS* TouchPadS::Instance = nullptr;

void TouchPadS::Awake() {
    // A second dispatcher in the same scene destroys its own object; one in another scene takes
    // over Instance.
    if (Instance && Instance != this && &Instance->GetScene() == &GetScene()) {
        GameObject().Destroy();
        return;
    }
    Instance = this;
}

void TouchPadS::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::vector<engine::Collider*> TouchPadS::HitsAt(Vector2 screenPoint) const {
    std::vector<engine::Collider*> hits;
    Scene& scene = GetScene();
    // The interface is drawn over the world: a panel under the pointer shields everything behind it.
    if (auto* ui = scene.FindSystem<engine::InterfaceSystem>(); ui && ui->GraphicAt(screenPoint)) return hits;
    engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return hits;
    Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // A tiny box stands in for the point under the pointer.
    engine::PhysicsWorld::Of(scene).OverlapBoxAll({world.x, world.y}, {0.001f, 0.001f}, 0, engine::LayerMask::All,
                                                  hits);
    // Nearest first: the smaller z is in front.
    std::stable_sort(hits.begin(), hits.end(), [](engine::Collider* a, engine::Collider* b) {
        return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    // Cut only after the sort, so the collider that stays is the nearest.
    if (onlyTopCollider && hits.size() > 1) hits.resize(1);
    return hits;
}

std::vector<engine::Collider*> TouchPadS::Live(const std::vector<Ref<engine::Collider>>& list) {
    std::vector<engine::Collider*> out;
    for (auto& r : list)
        if (auto* c = r.Get()) out.push_back(c);
    return out;
}

// Lists kept between frames hold handles, because a collider may be destroyed before the next
// message.
std::vector<Ref<engine::Collider>> TouchPadS::Hold(const std::vector<engine::Collider*>& list) {
    return {list.begin(), list.end()};
}

// The event is passed as a member pointer, so one routine serves every kind of message. Enabled
// and active are tested just before each delivery: a target that an earlier handler switched off
// gets nothing.
void TouchPadS::Send(const std::vector<engine::Collider*>& to, TouchPadEvent TouchPadMessageTarget::*event,
                     const TouchPadEventArgs& args) {
    // Handles first: a handler may destroy what a later one would get.
    std::vector<Ref<TouchPadMessageTarget>> targets;
    for (auto* c : to) {
        std::vector<TouchPadMessageTarget*> found;
        c->GameObject().GetComponents<TouchPadMessageTarget>(found);
        for (auto* t : found) targets.emplace_back(t);
    }
    for (auto& t : targets)
        if (auto* target = t.Get(); target && target->Enabled() && target->GameObject().ActiveInHierarchy())
            (target->*event).Raise(args);
}

void TouchPadS::Fill(TouchPadEventArgs::Phase phase, Vector2 position, const std::vector<engine::Collider*>& hits) {
    tpea.phase = phase;
    // Measured from the previous position, so callers must update ScreenTouchPos after this call:
    // from (100, 50) to (104, 50) gives (4, 0).
    tpea.delta = position - ScreenTouchPos;
    tpea.screenPosition = position;
    engine::Camera* camera = engine::Camera::Main(GetScene());
    tpea.worldPosition = camera ? camera->ScreenToWorldPoint({position.x, position.y, 0}) : Vector3{};
    tpea.hits = hits;
}

void TouchPadS::Press(int enginePointer, Vector2 position) {
    trackedEnginePointer = enginePointer;
    // Fingers are numbered from 0 here, while trackedEnginePointer keeps the engine's own id for
    // lookups.
    pointerID = enginePointer == engine::MousePointerId ? MousePointer : enginePointer - engine::FirstFingerPointerId;
    IsTouched = true;
    dragBeginSended = false;
    ScreenTouchPos = oldPosition = position;
    auto hits = HitsAt(position);
    Fill(TouchPadEventArgs::Phase::Began, position, hits);
    tpea.delta = {};
    tpea.firstSelected = nullptr;
    // Only the nearest object is asked, so this is null when it has no target, even if one behind
    // it does.
    if (!hits.empty()) tpea.firstSelected = hits.front()->GameObject().GetComponent<TouchPadMessageTarget>();
    hitList = Hold(hits);
    newHitList.clear();
    Send(hits, &TouchPadMessageTarget::PointerDownEvent, tpea);
    // Raised even with no hits, for example when the interface covers the point.
    ScreenPointerDownEvent.Raise(tpea);
}

void TouchPadS::Move(Vector2 position) {
    oldPosition = ScreenTouchPos;
    auto hits = HitsAt(position);
    Fill(TouchPadEventArgs::Phase::Moved, position, hits);
    ScreenTouchPos = position;
    auto old = Live(hitList);
    // Sent once per press, on its first move, to what the press hit. The same move then also sends
    // those objects a drag or an exit.
    if (!dragBeginSended) {
        dragBeginSended = true;
        Send(old, &TouchPadMessageTarget::DragBeginEvent, tpea);
    }
    // With A and B under the pointer before and B and C now, A gets an exit, B a drag and C an
    // enter.
    for (auto* c : old) {
        bool stillHit = std::find(hits.begin(), hits.end(), c) != hits.end();
        Send({c}, stillHit ? &TouchPadMessageTarget::DragEvent : &TouchPadMessageTarget::DragExitEvent, tpea);
    }
    for (auto* c : hits)
        if (std::find(old.begin(), old.end(), c) == old.end()) Send({c}, &TouchPadMessageTarget::DragEnterEvent, tpea);
    newHitList = Hold(hits);
    hitList = newHitList;
    ScreenDragEvent.Raise(tpea);
}

void TouchPadS::Release(Vector2 position) {
    auto under = HitsAt(position);
    Fill(TouchPadEventArgs::Phase::Ended, position, under);
    ScreenTouchPos = position;
    // What was under the last message gets its up even if the pointer has since left it. A target
    // also under the release gets a second up, so listeners must cope with two.
    Send(Live(hitList), &TouchPadMessageTarget::PointerUpEvent, tpea);
    Send(under, &TouchPadMessageTarget::PointerUpEvent, tpea);
    Send(under, &TouchPadMessageTarget::DragDropEvent, tpea);
    hitList.clear();
    newHitList.clear();
    IsTouched = false;
    pointerID = -1;
    trackedEnginePointer = -1;
}

// Ends a press whose pointer is gone from the input. There is no release position, so the last
// known objects get an up and no drop is sent. After a move both lists are the same, and their
// targets get the up twice.
void TouchPadS::Vanish() {
    tpea.phase = TouchPadEventArgs::Phase::Ended;
    Send(Live(hitList), &TouchPadMessageTarget::PointerUpEvent, tpea);
    Send(Live(newHitList), &TouchPadMessageTarget::PointerUpEvent, tpea);
    hitList.clear();
    newHitList.clear();
    IsTouched = false;
    pointerID = -1;
    trackedEnginePointer = -1;
}

void TouchPadS::Update() {
    engine::InputState* input = GetRuntime().input;
    if (!input) return;
    // While a pointer is tracked, presses of others are ignored. Its release or loss is handled
    // even when IsActive is off, so objects already pressed still get their up.
    if (trackedEnginePointer >= 0) {
        const engine::Pointer* p = input->FindPointer(trackedEnginePointer);
        if (!p) {
            Vanish();
        } else if (p->releasedThisFrame) {
            Release(p->position);
        } else if (IsActive && p->down) {
            // The mouse drags every frame it is held; a finger when it moved.
            if (trackedEnginePointer == engine::MousePointerId || !(p->position == ScreenTouchPos)) Move(p->position);
        }
        return;
    }
    // Being inactive stops new presses here and drags above.
    if (!IsActive) return;
    for (const auto& p : input->Pointers()) {
        if (p.pressedThisFrame) {
            Press(p.id, p.position);
            // Next frame the pointer would no longer report this release, so it is handled now.
            if (p.releasedThisFrame) Release(p.position);  // a tap within one frame
            return;
        }
    }
}

void TouchPadS::Describe(Describer& d) { d.Field("onlyTopCollider", onlyTopCollider); }

}  // namespace game
