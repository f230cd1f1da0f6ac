/*
 * Runs a gift in the level that appears once AdController has an unused rewarded advertisement,
 * and shows that advertisement when the gift is tapped or the player touches it. Update polls for
 * both the advertisement and the tap, while OnTriggerEnter handles the touch. Both ways lead to
 * GiftCo, and `running` lets only one of them start it until the gift is enabled again.
 */
#include "game/ads/NonGUIRewardedVideoAds.h"

#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/Describer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InterfaceSystem.h"
#include "game/ads/AdController.h"

namespace game {

void NonGUIRewardedVideoAds::Describe(Describer& d) { d.Method("OnPointerDown", &NonGUIRewardedVideoAds::OnPointerDown); }

void NonGUIRewardedVideoAds::OnEnable() {
    // GiftCo leaves this set when it deactivates the object, so a gift enabled again must clear it
    // to react at all.
    running = false;
    ShowGift(false);
    if (AdController::instance) {
        AdController::instance->RequestAndLoadRewardedAd();
        if (!AdController::instance->isVideoShown) ShowGift(true);
    }
    // Loops without end, so OnDisable has to kill it.
    shake = engine::Tween::ShakePosition(GetTransform(), 0.5f, 0.1f, 10, 20, false).SetLoops(-1);
}

void NonGUIRewardedVideoAds::OnDisable() { shake.Kill(); }

void NonGUIRewardedVideoAds::ShowGift(bool shown) {
    // Collider and sprite switch together, so a hidden gift has no enabled collider to touch
    // either.
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(shown);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(shown);
}

bool NonGUIRewardedVideoAds::Visible() const {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    return sprite && sprite->Enabled();
}

void NonGUIRewardedVideoAds::Update() {
    if (running) return;
    // The rewarded advertisement usually arrives a moment after the gift wakes: it shows itself then.
    if (!Visible() && AdController::instance && !AdController::instance->isVideoShown) ShowGift(true);
    // A hidden gift must not take taps: UnderPointer tests the bounds without asking whether the
    // collider is enabled.
    if (!Visible()) return;
    const engine::InputState* input = GetRuntime().input;
    if (!input) return;
    for (const engine::Pointer& p : input->Pointers())
        if (p.pressedThisFrame && UnderPointer(p.position)) {
            OnPointerDown();
            return;
        }
}

bool NonGUIRewardedVideoAds::UnderPointer(Vector2 screen) const {
    auto* box = GetComponent<engine::BoxCollider2D>();
    engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!box || !camera) return false;
    // Interface elements lie over the world: a tap on a button there is not a tap on the gift.
    if (auto* ui = GetScene().FindSystem<engine::InterfaceSystem>(); ui && ui->GraphicAt(screen)) return false;
    Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    Rect b = box->Bounds();
    // The edges count as hits: a box at x 2 with width 1 accepts 2 to 3 inclusive.
    return world.x >= b.x && world.x <= b.x + b.width && world.y >= b.y && world.y <= b.y + b.height;
}

void NonGUIRewardedVideoAds::OnPointerDown() {
    if (running) return;
    Log::Info("Mouse Down!");
    running = true;
    StartSequence(GiftCo());
}

void NonGUIRewardedVideoAds::OnTriggerEnter(engine::Collider& other) {
    if (running || !other.GameObject().CompareTag("Player")) return;
    running = true;
    StartSequence(GiftCo());
}

Sequence NonGUIRewardedVideoAds::GiftCo() {
    if (AdController::instance) AdController::instance->RequestAndLoadRewardedAd();
    // An advertisement that was missing at the request above has this second to arrive before it
    // is shown.
    co_await Wait(1);
    if (AdController::instance) AdController::instance->ShowRewardedAd(1);
    // The gift goes whether or not an advertisement was shown.
    GameObject().SetActive(false);
}

}  // namespace game
