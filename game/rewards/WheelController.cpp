/*
 * Runs a spin as a chain of three tweens and then hands out its result. StartSpin takes the latest
 * random draw as the target, RotateWheel queues the wind-back, the main turn and the settling on
 * tS, and FinishSpin shows the win, pays the coins and raises the events. All three tweens move
 * the reel through Turn, which works on the difference from lastValue, so each step sets that to 0
 * first. A non-empty tS marks a running spin; CancelSpin and OnDestroy drop it and cancel the
 * tweens on this object.
 */
#include "game/rewards/WheelController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputState.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventField.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/menu/LoadingSreen.h"
#include "game/menu/MainMenuHomeScene.h"
#include "game/rewards/ArrowBeviour.h"
#include "game/rewards/LampsController.h"
#include "game/rewards/SceneButton.h"
#include "game/rewards/Sector.h"
#include "game/rewards/SimpleTween.h"
#include "game/rewards/WinSectorBehavior.h"

#include <algorithm>
#include <string>

namespace game {

// A sector's place in the list is the index that rand, currSector and nextSector use. Twelve
// sectors give 30 degrees each; with none the division is skipped and the angles keep their value.
void WheelController::Start() {
    sectors.clear();
    GameObject().GetComponentsInChildren(sectors, true);
    sectorsCount = static_cast<int>(sectors.size());
    if (sectorsCount >= 1) {
        sectorAngleDeg = 360.0f / static_cast<float>(sectorsCount);
        sectorAngleRad = sectorAngleDeg * math::Deg2Rad;
    }
    StopPointer();
    if (lampsController) lampsController->lampFlash = lampsFlashAtStart;
    UpdateRand();
    if (arrowBeviour) arrowBeviour->Show(arrowBlinkCount, 0.1f);
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    // The event is looked up at the click, so a handler assigned after Start is the one that runs.
    if (closeButton) closeButton->clickEventAction = [this](SceneButton&) {
        if (CloseButtonClickEvent) CloseButtonClickEvent();
    };
    // An action the spin button already has is kept, unlike the close button's, which is replaced.
    if (spinButton && !spinButton->clickEventAction)
        spinButton->clickEventAction = [this](SceneButton&) { StartSpin(); };
    if (!CloseButtonClickEvent) CloseButtonClickEvent = [this] { OnClickClose(); };
}

// The stored value is inverted against its key's name: 0 means on, and so does a key that was
// never stored.
bool WheelController::MusicOn() const { return Prefs(GetRuntime()).GetInt(MusicKey, 0) == 0; }

// Both this and Start fetch the source when it is empty, so neither relies on the other having
// run.
void WheelController::OnEnable() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) return;
    if (MusicOn())
        audioSource->Play();
    else
        audioSource->Stop();
}

// The tween callbacks hold this object's address, so they must not outlive it. Dropping tS makes a
// late completion do nothing, and the cancel ends the updates.
void WheelController::OnDestroy() {
    tS.reset();
    SimpleTween::Cancel(GameObject(), false);
}

void WheelController::UpdateRand() { rand = sectorsCount > 0 ? GetRuntime().random.Range(0, sectorsCount) : 0; }

// The draw is renewed before the keys are read, so a spin started by a key uses this frame's
// value.
void WheelController::Update() {
    auto& prefs = Prefs(GetRuntime());
    if (txtLifes) txtLifes->text = std::to_string(prefs.GetInt(GlobalValue::Lives, 3));
    if (txtbuttets) txtbuttets->text = std::to_string(prefs.GetInt(GlobalValue::Bullets, 3));
    if (txtCoins) txtCoins->text = std::to_string(prefs.GetInt(GlobalValue::Coins, 25));
    UpdateRand();

    if (const engine::InputState* input = GetRuntime().input) {
        keys.Read(*input);
        // Submit needs a spin button that is interactable, whereas Back also works when there is
        // no close button.
        if (keys.Pressed(engine::NavigationInput::Submit) && spinButton && spinButton->interactable) StartSpin();
        if (keys.Pressed(engine::NavigationInput::Back) && (!closeButton || closeButton->interactable) && CloseButtonClickEvent)
            CloseButtonClickEvent();
    }
}

// The least multiplier of 1 matters beyond looks: AngleToSector can return a negative angle for a
// clockwise wheel, and the added full turn keeps the main turn going forward.
void WheelController::ClampTuning() {
    inRotTime = std::clamp(inRotTime, 0.0f, 1.0f);
    inRotAngle = std::clamp(inRotAngle, 0.0f, 10.0f);
    mainRotTime = std::max(mainRotTime, 0.1f);
    outRotTime = std::clamp(outRotTime, 0.0f, 1.0f);
    outRotAngle = std::clamp(outRotAngle, 0.0f, 10.0f);
    spinStartDelay = std::max(spinStartDelay, 0.0f);
    spinSpeedMultiplier = std::max(spinSpeedMultiplier, 1);
}

// With 12 sectors and the counter-clockwise direction, 8 to 10 gives 60 degrees, 8 to 3 gives 30 *
// (12 - 5) = 210, and 8 to 8 gives 360. Clockwise, 8 to 10 gives -60, which becomes 300 once the
// caller adds a full turn.
float WheelController::AngleToSector(int current, int next) const {
    float dir = spinDir == SpinDir::ClockWise ? -1.0f : 1.0f;
    if (next > current) return dir * static_cast<float>(next - current) * sectorAngleDeg;
    return sectorAngleDeg * (static_cast<float>(sectorsCount) - dir * static_cast<float>(current - next));
}

void WheelController::StartSpin() {
    Prefs(GetRuntime()).SetInt(IsClampRequestKey, 1);
    StartSpin(nullptr);
}

void WheelController::StartSpin(std::function<void()> completeCallBack) {
    WinSector = nullptr;
    if (arrowBeviour) arrowBeviour->CancelTween();
    // A request during a spin ends here, and its callback is not kept.
    if (tS) return;
    // Fixed now, because Update goes on drawing new values while the wheel turns.
    nextSector = rand;
    if (spinButton) spinButton->interactable = false;
    RemoveWinDisplay();
    if (audioSource) {
        audioSource->Stop();
        if (spinSound && MusicOn()) {
            audioSource->clip = spinSound;
            audioSource->loop = true;
            audioSource->Play();
        }
    }
    RotateWheel([this, completeCallBack] { FinishSpin(completeCallBack); });
}

// Applies only the change since the last update, so the reel keeps the angle that earlier steps
// and spins left. A falling value turns it in the spin direction and a rising one turns it back.
// angleSpeed is the signed step of this update in degrees.
void WheelController::Turn(float value) {
    float step = rotDirF * (lastValue - value);
    lastValue = value;
    if (Reel) Reel->GetTransform().SetLocalRotation(Reel->GetTransform().LocalRotation() + step);
    angleSpeed = step;
}

// Puts the pointer at rest: the animator is enabled only for the main turn.
void WheelController::StopPointer() {
    if (!pointerAnimator) return;
    pointerAnimator->SetEnabled(false);
    pointerAnimator->SetSpeed(0);
    pointerAnimator->GameObject().GetTransform().SetLocalRotation(0);
}

void WheelController::RotateWheel(std::function<void()> done) {
    ClampTuning();
    rotDirF = spinDir == SpinDir::ClockWise ? -1.0f : 1.0f;
    if (lampsController) lampsController->lampFlash = lampsFlashDuringSpin;
    // The simulated sector replaces the draw; FinishSpin checks its range before using it as an
    // index.
    if (simulate) nextSector = simPos;

    SceneObject& self = GameObject();
    tS = std::make_unique<TweenSeq>();
    tS->Add([this, &self](TweenSeq::Completion next) {
        lastValue = 0;
        // The value rises from 0, so the reel first moves against the spin direction.
        SimpleTween::Value(self, 0, inRotAngle, inRotTime)
            .SetDelay(spinStartDelay)
            .SetOnUpdate([this](float v) { Turn(v); })
            .AddCompleteCallBack(next);
    });
    tS->Add([this, &self](TweenSeq::Completion next) {
        if (pointerAnimator) pointerAnimator->SetEnabled(true);
        // currSector still holds the sector of the previous spin, or the initial one, since it
        // changes only in the last step.
        float angleZ = AngleToSector(currSector, nextSector) + 360.0f * static_cast<float>(spinSpeedMultiplier);
        if (debug) Log::Info("next: {} ;angle: {}", nextSector, angleZ);
        lastValue = 0;
        // The two extra angles make up for the wind-back and the settling. With 12 sectors, 8 to
        // 10 counter-clockwise, one extra turn and 5 degrees each, angleZ is 420 and the tween
        // ends at -430; the reel moves -5 + 430 - 5 = 420 in all.
        SimpleTween::Value(self, 0, -(angleZ + outRotAngle + inRotAngle), mainRotTime)
            .SetEase(mainRotEase)
            .SetOnUpdate([this](float v) {
                Turn(v);
                if (pointerAnimator) pointerAnimator->SetSpeed(std::abs(angleSpeed));
            })
            .AddCompleteCallBack([this, next] {
                StopPointer();
                if (lampsController) lampsController->lampFlash = lampsFlashEnd;
                next();
            });
    });
    tS->Add([this, &self](TweenSeq::Completion next) {
        lastValue = 0;
        SimpleTween::Value(self, 0, outRotAngle, outRotTime)
            .SetOnUpdate([this](float v) { Turn(v); })
            .AddCompleteCallBack([this, next] {
                if (pointerAnimator) pointerAnimator->GameObject().GetTransform().SetLocalRotation(0);
                // From here the target counts as the sector under the pointer; FinishSpin reads
                // it, and the next spin measures from it.
                currSector = nextSector;
                next();
            });
    });
    tS->OnComplete([this, done] {
        // The sequence is finished: it may go (its state outlives this call through the chain's handle).
        tS.reset();
        // tS is already empty, so IsSpinning() is false while the results go out.
        if (done) done();
    });
    if (debug) Log::Info("sectorsCount: {}", sectorsCount);
    if (debug) Log::Info("rand: {}", rand);
    tS->Start();
}

void WheelController::FinishSpin(const std::function<void()>& completeCallBack) {
    // An index outside the list gives no sector: no display is spawned and 0 coins are added, but
    // the events are still raised.
    bool valid = currSector >= 0 && currSector < sectorsCount && sectors[static_cast<size_t>(currSector)];
    Sector* sector = valid ? sectors[static_cast<size_t>(currSector)] : nullptr;
    if (sector && Reel) sector->PlayHit(Reel->GetTransform().Position());
    // Has to be set before the spawn, because WinSectorBehavior::Awake reads it from the wheel
    // above it.
    WinSector = sector;
    if (winSectorPrefab && winSectorParent && sector) {
        SceneObject* display =
            GameObject().GetScene().Spawn(winSectorPrefab, winSectorParent->GetTransform().Position(), 0, winSectorParent);
        if (display) {
            winDisplay = Ref<SceneObject>(display);
            std::vector<WinSectorBehavior*> shown;
            display->GetComponentsInChildren(shown);
            if (!shown.empty()) winSectorBehavior = Ref<WinSectorBehavior>(shown.front());
        }
    }
    // The button stays off after the spin, which also blocks the Submit key in Update.
    if (spinButton) spinButton->interactable = false;
    if (arrowBeviour) arrowBeviour->Show(arrowBlinkCount, 3);
    if (audioSource) {
        audioSource->Stop();
        if (sector && sector->hitSound && MusicOn()) {
            audioSource->clip = sector->hitSound;
            audioSource->loop = false;
            audioSource->Play();
        }
    }
    int coins = sector ? sector->Coins() : 0;
    bool isBigWin = sector && sector->BigWin();
    // The coins are added before the events are raised, so a handler runs after the payment.
    GlobalValue::SetSavedCoins(GetRuntime(), GlobalValue::SavedCoins(GetRuntime()) + coins);
    if (wonCoins) wonCoins->text = std::to_string(coins);
    if (debug) Log::Info("Coins: {} ;IsBigWin: {}", coins, isBigWin);
    resultEvent.Invoke(GameObject().GetScene());
    if (SpinResultEvent) SpinResultEvent(coins, isBigWin);
    if (completeCallBack) completeCallBack();
}

// Destroying the display makes its behaviours cancel, which returns the winning sector's text to
// its own look.
void WheelController::RemoveWinDisplay() {
    if (SceneObject* shown = winDisplay.Get()) shown->Destroy();
    winDisplay = {};
    winSectorBehavior = {};
}

// After Break and the reset, a completion that still arrives finds no state, so neither the next
// step nor FinishSpin runs.
void WheelController::CancelSpin() {
    RemoveWinDisplay();
    if (tS) tS->Break();
    tS.reset();
    SimpleTween::Cancel(GameObject(), false);
    StopPointer();
}

void WheelController::OnClickClose() {
    if (closing) return;  // one load is enough, whether the button or the key came first
    closing = true;
    // Set before the load is requested, so the flag is in place when the menu scene comes up.
    MainMenuHomeScene::isAlreadyDailyRewardShown = 1;
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundClick);
    LoadingSreen::Show();
    LoadingSreen::Follow(GetRuntime().LoadSceneAsync("MainMenu"));
}

// The cast on StartSpin picks the overload without parameters, as the name alone would be
// ambiguous. currSector is a field as well, so described data can replace the default starting
// sector.
void WheelController::Describe(Describer& d) {
    d.Field("Reel", Reel)
        .Field("pointerAnimator", pointerAnimator)
        .Field("lampsController", lampsController)
        .Field("spinButton", spinButton)
        .Field("closeButton", closeButton)
        .Field("arrowBeviour", arrowBeviour)
        .Field("winSectorPrefab", winSectorPrefab)
        .Field("winSectorParent", winSectorParent)
        .Field("inRotTime", inRotTime)
        .Field("inRotAngle", inRotAngle)
        .Field("mainRotTime", mainRotTime)
        .Field("mainRotEase", mainRotEase)
        .Field("outRotTime", outRotTime)
        .Field("outRotAngle", outRotAngle)
        .Field("spinStartDelay", spinStartDelay)
        .Field("spinSpeedMultiplier", spinSpeedMultiplier)
        .Field("spinDir", spinDir)
        .Field("lampsFlashAtStart", lampsFlashAtStart)
        .Field("lampsFlashDuringSpin", lampsFlashDuringSpin)
        .Field("lampsFlashEnd", lampsFlashEnd)
        .Field("arrowBlinkCount", arrowBlinkCount)
        .Field("spinSound", spinSound)
        .Field("resultEvent", resultEvent)
        .Field("simulate", simulate)
        .Field("simPos", simPos)
        .Field("debug", debug)
        .Field("currSector", currSector)
        .Field("txtLifes", txtLifes)
        .Field("txtbuttets", txtbuttets)
        .Field("txtCoins", txtCoins)
        .Field("wonCoins", wonCoins)
        .Method("StartSpin", static_cast<void (WheelController::*)()>(&WheelController::StartSpin))
        .Method("CancelSpin", &WheelController::CancelSpin)
        .Method("OnClickClose", &WheelController::OnClickClose)
        .Method("UpdateRand", &WheelController::UpdateRand);
}

}  // namespace game
