#pragma once
// The fortune wheel. A spin (the spin button, Enter, Space or the pad's South) winds the reel back,
// turns it at least one full turn plus the way to a sector drawn uniformly at the moment of the request,
// overshoots and settles back; then it lights the winning sector, pays its coins into the stored coins
// and raises the result events. One spin per visit of the scene; the close button (Escape, the pad's
// East) goes back to the menu.
//
// Sector i sits (i − 8) sectors clockwise of the pointer at rest, so turning the reel counter-clockwise
// by k sectors brings sector currSector + k under the pointer.
#include "engine/ui/NavigationInput.h"
#include "engine/ui/UiEvent.h"
#include "game/common/EngineTypes.h"
#include "game/rewards/EaseAnim.h"
#include "game/rewards/SpinDir.h"
#include "game/rewards/TweenSeq.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class ArrowBeviour;
class LampsController;
class SceneButton;
class Sector;
class WinSectorBehavior;

class WheelController : public Component {
public:
    static constexpr const char* IsClampRequestKey = "IsClampRequest";
    static constexpr const char* MusicKey = "IsMusicSFXEnabled";

    SceneObject* Reel = nullptr;
    engine::Animator* pointerAnimator = nullptr;
    LampsController* lampsController = nullptr;
    SceneButton* spinButton = nullptr;
    SceneButton* closeButton = nullptr;
    ArrowBeviour* arrowBeviour = nullptr;
    const Template* winSectorPrefab = nullptr;
    SceneObject* winSectorParent = nullptr;
    float inRotTime = 0.2f;
    float inRotAngle = 5;
    float mainRotTime = 1;
    EaseAnim mainRotEase = EaseAnim::EaseLinear;
    float outRotTime = 0.2f;
    float outRotAngle = 5;
    float spinStartDelay = 0;
    int spinSpeedMultiplier = 1;
    SpinDir spinDir = SpinDir::Counter;
    LampsFlash lampsFlashAtStart = LampsFlash::Random;
    LampsFlash lampsFlashDuringSpin = LampsFlash::Sequence;
    LampsFlash lampsFlashEnd = LampsFlash::All;
    int arrowBlinkCount = 2;
    const engine::AudioClip* spinSound = nullptr;
    engine::UiEvent resultEvent;
    bool simulate = false;
    int simPos = 0;
    bool debug = false;
    std::function<void(int coins, bool isBigWin)> SpinResultEvent;
    std::function<void()> CloseButtonClickEvent;
    Sector* WinSector = nullptr;
    std::vector<Sector*> sectors;
    int rand = 0;
    int sectorsCount = 0;
    float angleSpeed = 0;
    float sectorAngleRad = 0, sectorAngleDeg = 0;
    int currSector = 8;
    int nextSector = 0;
    std::unique_ptr<TweenSeq> tS;
    engine::AudioSource* audioSource = nullptr;
    float rotDirF = 1;
    Ref<WinSectorBehavior> winSectorBehavior;
    Ref<SceneObject> winDisplay;  ///< the shown win display's root
    engine::Text* txtLifes = nullptr;
    engine::Text* txtbuttets = nullptr;
    engine::Text* txtCoins = nullptr;
    engine::Text* wonCoins = nullptr;

    /// The turn, in degrees in the spin direction, that brings sector `next` under the pointer from
    /// `current` (a full turn when they are the same).
    float AngleToSector(int current, int next) const;
    /// Keeps the tuning values within their ranges (done before each spin).
    void ClampTuning();
    bool IsSpinning() const { return static_cast<bool>(tS); }

    void StartSpin();
    void StartSpin(std::function<void()> completeCallBack);
    void CancelSpin();
    void OnClickClose();
    void UpdateRand();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

private:
    void RotateWheel(std::function<void()> done);
    void FinishSpin(const std::function<void()>& completeCallBack);
    void RemoveWinDisplay();
    void StopPointer();
    void Turn(float value);
    bool MusicOn() const;
    engine::NavigationInput keys;
    float lastValue = 0;
    bool closing = false;
};

}  // namespace game
