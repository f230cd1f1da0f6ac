#pragma once
// An animation state machine as data: parameters, clips, states and transitions, read from one JSON file
// under content/animations/ (see AnimatorControllerReader.h for the format). Immutable once read and shared
// by every Animator that names the file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimParamType { Float, Bool, Trigger };

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
};

enum class ConditionMode { Greater, Less, True, False, Trigger };

struct AnimCondition {
    int parameter = 0;  ///< index into AnimatorController::parameters
    ConditionMode mode = ConditionMode::Trigger;
    float threshold = 0;
};

/// What a property track drives. Positions and scales are local; rotation is local degrees about z.
enum class TrackProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, Alpha };

struct Keyframe {
    float time = 0;
    float value = 0;
};

/// Keyframes in time order, interpolated linearly and held before the first and after the last.
struct PropertyTrack {
    TrackProperty property = TrackProperty::PositionX;
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
};

/// A method called by name on the object's components when playback crosses `time` (seconds in the clip).
struct AnimEvent {
    float time = 0;
    std::string function;
    mutable bool unheard = false;  ///< warned once that no component took it (one line per run, not per object)
};

struct AnimClip {
    std::string name;
    std::string atlas;                ///< content path of the sprite atlas of the frames ("" when none)
    std::vector<std::string> frames;  ///< region names in the atlas, in playing order
    float frameRate = 12;
    bool loop = true;
    float length = 0;  ///< seconds; never 0 (a clip with nothing in it lasts one frame at its frame rate)
    std::vector<PropertyTrack> tracks;
    std::vector<AnimEvent> events;  ///< in time order

    /// The frame shown at `time` seconds into one pass of the clip.
    int FrameAt(float time) const;
};

struct AnimTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;  ///< state index, or AnyState
    int to = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  ///< normalised time of the source state
    float duration = 0;  ///< kept for content; state changes take effect at once (sprites do not blend)
    bool canTransitionToSelf = false;  ///< for Any State transitions: may re-enter the current state
};

struct AnimState {
    std::string name;
    int clip = 0;
    float speed = 1;
    std::vector<int> transitions;  ///< indices into AnimatorController::transitions, in priority order
};

struct AnimatorController {
    std::string file;  ///< content path it was read from, for messages
    std::vector<AnimParameter> parameters;
    std::vector<AnimClip> clips;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  ///< every transition; Any State ones are listed in `anyState`
    std::vector<int> anyState;
    int defaultState = 0;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
};

}  // namespace engine
