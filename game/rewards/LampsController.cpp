/*
 * Gives the lamp sprites lit twins and flashes the twins from one coroutine. FlashLoop reads
 * lampFlash on every pass and lights lamps mostly through LampOn, whose tween fades a twin in and
 * out and then releases it. lampsOn and lit run in parallel by index and enabledCount tracks the
 * lit entries, so LampOn, AllOff and FlashLoop must keep the three in step.
 */
#include "game/rewards/LampsController.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rewards/SimpleTween.h"

namespace game {

void LampsController::Start() {
    std::vector<engine::SpriteRenderer*> lamps;
    GameObject().GetComponentsInChildren(lamps, true);
    Scene& scene = GameObject().GetScene();
    for (engine::SpriteRenderer* lamp : lamps) {
        // The search can return a sprite on the controller's own object, which is not a lamp.
        if (lamp->GameObject().GetComponent<LampsController>()) continue;
        SceneObject* on = scene.CreateObject(lamp->GameObject().name + "On");
        on->GetTransform().SetParent(&lamp->GameObject().GetTransform(), false);
        auto* r = on->AddComponent<engine::SpriteRenderer>();
        r->sprite = lampOn;
        r->sortingLayer = lamp->sortingLayer;
        r->sortingOrder = lamp->sortingOrder + 1;
        lampsOn.push_back(r);
    }
    // Must match lampsOn in size before AllOff, which writes lit by the same index.
    lit.assign(lampsOn.size(), false);
    AllOff();
    lampFlashOld = lampFlash;
    StartSequence(FlashLoop());
}

void LampsController::OnDestroy() {
    cancel = true;
    StopAllSequences();
    // The tween callbacks capture this, so none may outlive the controller.
    for (engine::SpriteRenderer* r : lampsOn)
        if (r) SimpleTween::Cancel(r->GameObject(), false);
}

void LampsController::SetAlpha(size_t index, float a) {
    if (engine::SpriteRenderer* r = lampsOn[index]) r->color = {1, 1, 1, a};
}

bool LampsController::IsLit(int index) const {
    return index >= 0 && static_cast<size_t>(index) < lit.size() && lit[static_cast<size_t>(index)];
}

void LampsController::AllOff() {
    for (size_t i = 0; i < lampsOn.size(); ++i) {
        if (!lampsOn[i]) continue;
        SimpleTween::Cancel(lampsOn[i]->GameObject(), false);
        SetAlpha(i, 0);
        lampsOn[i]->GameObject().SetActive(false);
        // Cleared here as well as in LampOn's completion callback, so a lamp cut short can be lit
        // again.
        lit[i] = false;
    }
    enabledCount = 0;
}

void LampsController::LampOn(int index, float k) {
    // Refusing a lit lamp keeps enabledCount true, since each increment is paired with one
    // decrement on completion.
    if (index < 0 || static_cast<size_t>(index) >= lampsOn.size() || lit[static_cast<size_t>(index)]) return;
    auto i = static_cast<size_t>(index);
    engine::SpriteRenderer* lamp = lampsOn[i];
    if (!lamp) return;
    lit[i] = true;
    lamp->GameObject().SetActive(true);
    ++enabledCount;
    SetAlpha(i, 0);
    SimpleTween::Value(lamp->GameObject(), 0, 1, 1.2f * k)
        .SetOnUpdate([this, i](float t) {
            // At t = 0.05 the alpha is 0.5, from 0.1 to 0.9 it is 1, and at 0.95 it is back to
            // 0.5.
            float a = t < 0.1f ? 10 * t : t > 0.9f ? 10 * (1 - t) : 1;
            SetAlpha(i, a);
        })
        .AddCompleteCallBack([this, i] {
            lampsOn[i]->GameObject().SetActive(false);
            lit[i] = false;
            --enabledCount;
        });
}

Sequence LampsController::FlashLoop() {
    while (!cancel) {
        if (lampFlash != lampFlashOld) {
            AllOff();
            lampFlashOld = lampFlash;
            co_await Wait(0.02f);
        }
        int count = static_cast<int>(lampsOn.size());
        switch (lampFlash) {
            case LampsFlash::Random:
                if (enabledCount < 5 && count > 1) {
                    // Drawn one by one (a call's arguments are evaluated in an order that differs between
                    // compilers): the time first, then the lamp.
                    float seconds = static_cast<float>(GetRuntime().random.Range(1, 4));
                    LampOn(GetRuntime().random.Range(0, count - 1), seconds);
                }
                co_await Wait(0.05f);
                break;
            case LampsFlash::All:
                for (int i = 0; i < count; ++i) LampOn(i, 1);
                // The glow takes 1.2 s, so the lamps are dark for about 0.3 s between flashes.
                co_await Wait(1.5f);
                break;
            case LampsFlash::Sequence:
                // Mode and cancel are tested at each lamp, so a change ends the chase mid-round. A
                // glow of 0.36 s with a lamp started every 0.05 s keeps about seven lit.
                for (int i = 0; i < count && lampFlash == LampsFlash::Sequence && !cancel; ++i) {
                    LampOn(i, 0.3f);
                    co_await Wait(0.05f);
                }
                co_await Wait(0.05f);
                break;
            case LampsFlash::NoneEnabled:
                if (enabledCount != count) {
                    for (size_t i = 0; i < lampsOn.size(); ++i) {
                        if (!lampsOn[i]) continue;
                        lampsOn[i]->GameObject().SetActive(true);
                        SetAlpha(i, 1);
                        lit[i] = true;
                    }
                    enabledCount = count;
                }
                co_await Wait(0.05f);
                break;
            case LampsFlash::NoneDisabled:
                // AllOff has already run, in Start or at the mode change; the wait is still needed
                // so the loop yields.
                co_await Wait(0.05f);
                break;
        }
    }
}

void LampsController::Describe(Describer& d) { d.Field("lampOn", lampOn).Field("lampFlash", lampFlash); }

}  // namespace game
