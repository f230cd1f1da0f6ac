#pragma once
// The animation state machine of an object. Game code sets its float, bool and trigger parameters by
// name; the states, transitions and clips that react to them are data (AnimatorController), named by the
// "controller" field. Without a controller an Animator is a plain parameter store.
//
// Each frame, in the animation phase (AnimationSystem): the current state's time advances by the frame
// time × state speed × Speed(); events crossed on the way are called by name on the object's components
// (once per pass of the clip); then the first transition whose conditions hold (Any State ones first)
// changes the state and consumes the triggers it tested; finally the current sprite frame and the
// property tracks are written out. Time scale 0 freezes a game-time animator entirely.
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationOutput;
class AnimationSystem;
struct Sprite;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    /// Content path of the animation file ("animations/player.json"); empty: parameters only.
    std::string controller;
    /// Normal runs in game time; UnscaledTime keeps playing while the time scale is 0 (pause menus).
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    /// True while a trigger is set and not yet consumed by a transition.
    bool IsTriggerSet(std::string_view name) const;

    /// Playback speed of every state (1 normal, 0 holds the current frame; transitions still run).
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value < 0 ? 0 : value; }

    /// Uses a controller read elsewhere and enters its default state. Parameters already set keep their
    /// values; the others take the controller's defaults.
    void SetController(std::shared_ptr<const AnimatorController> controllerData);
    /// The controller in use, loading the "controller" file first if it changed; null when none.
    const AnimatorController* Controller();

    /// Name of the current state; empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    /// Time in the current state over its clip's length: 0.5 halfway through the first pass, 2.25 a
    /// quarter into the third pass of a looping clip.
    float NormalizedTime() const;
    /// Enters a state at once at a normalised time; false (with a warning) for an unknown state.
    bool Play(std::string_view stateName, float normalizedTime = 0);

    /// The sprite frame shown now, or null (no controller, no frames, or a region the atlas lacks).
    const Sprite* CurrentSprite() const { return currentSprite; }
    /// The alpha of the current clip's alpha track (1 when it has none).
    float CurrentAlpha() const { return currentAlpha; }

    /// One step of the machine by `deltaTime` seconds (the AnimationSystem calls it each frame).
    void Advance(float deltaTime);

    void Describe(Describer& d) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    friend class AnimationSystem;
    struct Slot {
        float* number = nullptr;
        bool* flag = nullptr;
    };

    bool EnsureController();
    void Bind();
    void BindSprites(AnimationSystem& system);
    void Enter(int state, float time);
    bool ConditionsHold(const AnimTransition& t) const;
    bool ExitReached(float exitTime) const;
    bool TryTransitions();
    void FireEvents(const AnimClip& clip, float from, float to);
    void ApplyOutputs();
    float LocalTime(const AnimClip& clip) const;
    AnimationSystem& System();
    AnimationOutput* Output();

    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, bool, std::less<>> triggers;  // a trigger is set while its value is true

    float speed = 1;
    std::shared_ptr<const AnimatorController> data;
    std::string loadedPath;  // the "controller" value last loaded (or that failed)
    std::vector<Slot> slots;  // by controller parameter index
    std::vector<std::vector<const Sprite*>> sprites;  // by clip, by frame
    int state = -1;
    float stateTime = 0;        // seconds in the current state, not wrapped
    uint32_t stateSerial = 0;   // changes on every state entry (events may call Play)
    const Sprite* currentSprite = nullptr;
    float currentAlpha = 1;
    uint64_t systemSerial = 0;  // the AnimationSystem whose list holds this animator
};

}  // namespace engine
