/*
 * Moves the camera object after the player each LateUpdate. Start finds the player, stands the
 * focus area on its collider and copies the level limits; if any of these is missing it logs an
 * error and following stays off. Each frame the focus area is dragged first, its shift then steers
 * the look-ahead, and the smoothed result is clamped to the limits before it becomes the new
 * position.
 */
#include "game/player/CameraFollow.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Camera.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"

#include <algorithm>

namespace game {

// The area is measured up from the feet, not from the middle: bounds from (4, 0) to (6, 2) with
// size (3, 5) give x 3.5 to 6.5, y 0 to 5 and centre (5, 2.5).
CameraFollow::FocusArea::FocusArea(const Rect& targetBounds, Vector2 size) {
    left = targetBounds.Center().x - size.x / 2;
    right = targetBounds.Center().x + size.x / 2;
    bottom = targetBounds.Min().y;
    top = bottom + size.y;
    velocity = Vector2();
    centre = Vector2((left + right) / 2, (top + bottom) / 2);
}

void CameraFollow::FocusArea::Update(const Rect& targetBounds) {
    float shiftX = 0;
    // Both edges move by the same shift, so the width never changes: with the right edge at 6.5, a
    // target reaching 6.7 shifts both by 0.2. A target wider than the area is held at the left
    // edge.
    if (targetBounds.Min().x < left) shiftX = targetBounds.Min().x - left;
    else if (targetBounds.Max().x > right) shiftX = targetBounds.Max().x - right;
    left += shiftX;
    right += shiftX;

    float shiftY = 0;
    if (targetBounds.Min().y < bottom) shiftY = targetBounds.Min().y - bottom;
    else if (targetBounds.Max().y > top) shiftY = targetBounds.Max().y - top;
    top += shiftY;
    bottom += shiftY;

    centre = Vector2((left + right) / 2, (top + bottom) / 2);
    // A displacement for this frame, not a speed per second; zero while the target stays inside.
    velocity = Vector2(shiftX, shiftY);
}

Rect CameraFollow::TargetBounds() const { return targetController->boxcollider->Bounds(); }

float CameraFollow::TargetInputX() const { return targetController->playerInput.x; }

engine::Camera* CameraFollow::ViewCamera() const {
    if (auto* own = GameObject().GetComponent<engine::Camera>()) return own;
    return engine::Camera::Main(GetScene());
}

// Read every frame: the window may be resized or turned, and a phone's screen is rarely 16:9.
Vector2 CameraFollow::ViewHalfSize() const {
    engine::Camera* camera = ViewCamera();
    if (!camera) return {};
    const engine::Camera2D& view = camera->View();
    float halfHeight = view.EffectiveOrthographicSize();
    return {halfHeight * camera->Aspect(), halfHeight};
}

void CameraFollow::Start() {
    target = FindObjectOfType<game::Player>();
    targetController = target ? target->controller : nullptr;
    if (!targetController || !targetController->boxcollider) {
        Log::Error("{}: the camera found no player with a controller and a box collider to follow",
                   GameObject().Path());
        // With no target LateUpdate does nothing, even if isFollowing is switched on later.
        target = nullptr;
        return;
    }
    focusArea = FocusArea(TargetBounds(), focusAreaSize);
    if (!Bounds) {
        Log::Error("{}: add a box collider that covers the level and set it as Bounds of CameraFollow, to "
                   "limit the camera",
                   GameObject().Path());
        return;
    }
    // Copied once: moving the collider afterwards does not move the limits.
    Rect limits = Bounds->Bounds();
    _min = limits.Min();
    _max = limits.Max();
    isFollowing = true;
}

void CameraFollow::LateUpdate() {
    if (!isFollowing || !target) {
        // Makes the next followed frame take _min at once instead of easing towards it.
        followedLastFrame = false;
        return;
    }
    focusArea.Update(TargetBounds());
    Vector2 focusPosition = focusArea.centre + Vector2(0, verticalOffset);

    // Only a dragged focus area changes the look-ahead; steps inside it leave the aim as it was.
    if (focusArea.velocity.x != 0) {
        lookAheadDirX = math::Sign(focusArea.velocity.x);
        float inputX = TargetInputX();
        if (inputX != 0 && math::Sign(inputX) == lookAheadDirX) {
            lookAheadStopped = false;
            targetLookAheadX = lookAheadDirX * lookAheadDstX;
        } else if (!lookAheadStopped) {
            // Let go: stop a quarter of the remaining way instead of running out to the full distance.
            lookAheadStopped = true;
            // From 1 with a full distance of 4 to the right, the aim becomes 1 + (4 - 1) / 4 =
            // 1.75. The flag lets this run once per release; repeated each frame, it would creep
            // on to the full distance.
            targetLookAheadX = currentLookAheadX + (lookAheadDirX * lookAheadDstX - currentLookAheadX) / 4;
        }
    }

    float dt = Time().deltaTime;
    Vector3 position = GetTransform().Position();
    currentLookAheadX = math::SmoothDamp(currentLookAheadX, targetLookAheadX, smoothLookVelocityX, lookSmoothTimeX, dt);
    // Height is eased from where the camera is now, while x follows the focus area directly and
    // only its look-ahead part is eased.
    focusPosition.y = math::SmoothDamp(position.y, focusPosition.y, smoothVelocityY, verticalSmoothTime, dt);
    focusPosition.x += currentLookAheadX;

    Vector2 half = ViewHalfSize();
    // A raised lower limit holds the view where it is (it never scrolls back) until the view reaches it.
    Vector2 shownMin = position.XY() - half;
    if (!followedLastFrame) appliedMin = _min;
    // Say _min.x is raised from 0 to 20 while the view's left edge is at 8 and wants 9: the limit
    // becomes 8. If the view then wants 6, the limit stays 8 and blocks it. A lowered _min applies
    // at once through the outer min.
    appliedMin.x = std::min(_min.x, std::max(appliedMin.x, std::min(shownMin.x, focusPosition.x - half.x)));
    appliedMin.y = std::min(_min.y, std::max(appliedMin.y, std::min(shownMin.y, focusPosition.y - half.y)));
    followedLastFrame = true;
    // When the bounds are narrower (or lower) than the view, the lower limit wins: the view sits at the
    // left or bottom edge of the bounds.
    auto clampLowFirst = [](float v, float lo, float hi) { return v < lo || hi < lo ? lo : (v > hi ? hi : v); };
    // Bounds from 0 to 10 with a half width of 8 give a low limit of 8 and a high one of 2, so x
    // is 8.
    float x = clampLowFirst(focusPosition.x, appliedMin.x + half.x, _max.x - half.x);
    float y = clampLowFirst(focusPosition.y, appliedMin.y + half.y, _max.y - half.y);
    GetTransform().SetPosition(Vector3(x, y, -10));
}

void CameraFollow::Describe(Describer& d) {
    d.Field("Bounds", Bounds)
        .Field("verticalOffset", verticalOffset)
        .Field("lookAheadDstX", lookAheadDstX)
        .Field("lookSmoothTimeX", lookSmoothTimeX)
        .Field("verticalSmoothTime", verticalSmoothTime)
        .Field("focusAreaSize", focusAreaSize);
}

}  // namespace game
