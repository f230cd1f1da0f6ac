/*
 * Moves the camera's minimum to this object's position when a player enters, then deactivates the
 * object so it acts once.
 */
#include "game/player/ResetBoundCamera.h"

#include "engine/physics/Collider.h"
#include "game/player/CameraFollow.h"
#include "game/player/Player.h"

namespace game {

void ResetBoundCamera::OnTriggerEnter(engine::Collider& other) {
    if (!other.GameObject().GetComponent<Player>()) return;
    if (auto* camera = FindObjectOfType<CameraFollow>()) camera->_min = GetTransform().Position().XY();
    GameObject().SetActive(false);
}

}  // namespace game
