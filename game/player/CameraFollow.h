#pragma once
// The level camera. It keeps a focus area around the player's box that is dragged only when the player
// pushes against its edges, looks ahead in the running direction, smooths its height, and is clamped so
// the view never leaves the level bounds box.
#include "game/common/EngineTypes.h"

namespace engine {
class Camera;
class Collider;
}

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

    /// Half the view's width and height in world units, read from the view camera (its orthographic size
    /// as shown and the screen's width and height) now.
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
    /// The lower-left limit the clamp applies now. It follows `_min` at once at start and after a pause in
    /// following (a respawn is a cut anyway); a raised `_min` is reached only as the view scrolls there
    /// itself, never scrolling back meanwhile, so passing a reset trigger does not throw the view forward.
    Vector2 appliedMin;

private:
    Rect TargetBounds() const;
    float TargetInputX() const;
    /// The camera component on this object, else the scene's main camera.
    engine::Camera* ViewCamera() const;
    Controller2D* targetController = nullptr;
    bool followedLastFrame = false;
};

}  // namespace game
