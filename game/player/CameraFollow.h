#pragma once
// The level camera. It keeps a focus area around the player's box that is dragged only when the player
// pushes against its edges, looks ahead in the running direction, smooths its height, and is clamped so
// the view never leaves the level bounds box.
#include "game/common/EngineTypes.h"

namespace engine { class Collider; }

namespace game {

class Controller2D;
class Player;

class CameraFollow : public Component {
public:
    /// A box standing on the followed collider's feet, centred on it horizontally.
    struct FocusArea {
        FocusArea() = default;
        FocusArea(const Rect& targetBounds, Vector2 size);
        /// Drags the box just far enough to contain `targetBounds` again; `velocity` is the shift.
        void Update(const Rect& targetBounds);
        Rect Box() const { return {left, bottom, right - left, top - bottom}; }

        Vector2 centre;
        Vector2 velocity;

    private:
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    void Start() override;
    void LateUpdate() override;
    void Describe(Describer& d) override;

    /// Half the view's width and height in world units.
    Vector2 ViewHalfSize() const;

    engine::Collider* Bounds = nullptr;
    float verticalOffset = 0;
    float lookAheadDstX = 0;
    float lookSmoothTimeX = 0;
    float verticalSmoothTime = 0;
    Vector2 focusAreaSize;
    Vector2 _min;
    Vector2 _max;
    /// The camera moves only while true; the level manager switches it on death and respawn.
    bool isFollowing = false;
    game::Player* target = nullptr;
    FocusArea focusArea;
    float currentLookAheadX = 0;
    float targetLookAheadX = 0;
    float lookAheadDirX = 0;
    float smoothLookVelocityX = 0;
    float smoothVelocityY = 0;
    bool lookAheadStopped = false;
    /// The view: half its height in world units, and width / height.
    float orthographicSize = 7.5f;
    float aspect = 16.0f / 9.0f;

private:
    Rect TargetBounds() const;
    float TargetInputX() const;
    Controller2D* targetController = nullptr;
};

}  // namespace game
