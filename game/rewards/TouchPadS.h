#pragma once
// Turns the pointer (the mouse, or the first finger) into messages for world objects with colliders:
// pointer down and up, drag begin, enter, exit, drop and drag, sent to the TouchPadMessageTarget
// components of the objects under the pointer. One lives per scene; a second destroys its object.
// Interface elements are in front of the world: where one is under the pointer, no collider is hit.
#include "game/common/EngineTypes.h"
#include "game/rewards/TouchPadEventArgs.h"
#include "game/rewards/TouchPadMessageTarget.h"

#include <vector>

namespace game {

class TouchPadS : public Component {
public:
    /// The pointer id reported for the mouse; fingers report their number from 0.
    static constexpr int MousePointer = 10;
    static TouchPadS* Instance;

    bool IsActive = true;
    bool IsTouched = false;
    int pointerID = -1;
    Vector2 ScreenTouchPos, oldPosition;
    bool onlyTopCollider = true;
    std::vector<Ref<engine::Collider>> hitList, newHitList;
    TouchPadEventArgs tpea;
    bool dragBeginSended = false;
    TouchPadEvent ScreenPointerDownEvent, ScreenDragEvent;

    void SetTouchActivity(bool active) { IsActive = active; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(Describer& d) override;

    /// The colliders under a screen point, nearest first (only the first with onlyTopCollider).
    std::vector<engine::Collider*> HitsAt(Vector2 screenPoint) const;

private:
    int EnginePointer() const;
    void Press(int enginePointer, Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void Vanish();
    void Fill(TouchPadEventArgs::Phase phase, Vector2 position, const std::vector<engine::Collider*>& hits);
    static void Send(const std::vector<engine::Collider*>& to, TouchPadEvent TouchPadMessageTarget::*event,
                     const TouchPadEventArgs& args);
    static std::vector<engine::Collider*> Live(const std::vector<Ref<engine::Collider>>& list);
    static std::vector<Ref<engine::Collider>> Hold(const std::vector<engine::Collider*>& list);
    int trackedEnginePointer = -1;
};

}  // namespace game
