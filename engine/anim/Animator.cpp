/*
 * Plays an animator controller on a scene object. Each Advance moves the state's time, fires the
 * clip events it passed, takes at most one transition and then writes the clip's values to the
 * object. Bind ties the controller's parameters to the animator's own maps, so conditions read
 * through pointers without looking up names. Event handlers may call back into the animator, and
 * stateSerial is how the running pass notices that the state was entered anew.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationOutput.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

template <> struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::array<const char*, 2> names{"Normal", "UnscaledTime"};
};

namespace {
// Overwrites an existing value in place, so slots that point at it see the change; a string is
// built only for a new name.
template <class M, class V> void Store(M& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it != map.end()) it->second = value;
    else map.emplace(std::string(name), value);
}
}  // namespace

void Animator::SetFloat(std::string_view name, float value) { Store(floats, name, value); }
void Animator::SetBool(std::string_view name, bool value) { Store(bools, name, value); }
void Animator::SetTrigger(std::string_view name) { Store(triggers, name, true); }

// Clears the flag and keeps the entry, because a slot may point at its value. An unknown name is
// ignored.
void Animator::ResetTrigger(std::string_view name) {
    auto it = triggers.find(name);
    if (it != triggers.end()) it->second = false;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

void Animator::Describe(Describer& d) { d.Field("controller", controller).Field("updateMode", updateMode); }

AnimationSystem& Animator::System() { return GetScene().GetSystem<AnimationSystem>(); }
AnimationOutput* Animator::Output() { return GetRuntime().Ctx().Find<AnimationOutput>(); }

void Animator::OnEnable() { System().Add(*this); }

void Animator::LateUpdate() {
    // An object kept across a scene change moves to the new scene without being enabled again.
    AnimationSystem& system = System();
    if (system.Serial() != systemSerial) system.Add(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controllerData) {
    data = std::move(controllerData);
    // Marks the path as already loaded, so EnsureController does not replace the given data with
    // the file. Changing the controller field later still loads the new path.
    loadedPath = controller;
    Bind();
}

const AnimatorController* Animator::Controller() {
    EnsureController();
    return data.get();
}

bool Animator::EnsureController() {
    if (loadedPath != controller) {
        // Recorded before loading, so a faulty file is reported once and not every frame. An empty
        // path simply leaves the animator without a controller.
        loadedPath = controller;
        data.reset();
        if (!controller.empty()) {
            auto loaded = AnimationLibrary::Of(GetRuntime()).Load(GetRuntime().content, controller);
            if (loaded) data = loaded.Value();
            else Log::Error("animator on \"{}\": {}", Log::Escape(GameObject().Path()), loaded.Error());
        }
        Bind();
    }
    return data != nullptr;
}

// Starts afresh on the current data: parameter slots first, then sprites, then the default state,
// since showing the first frame needs the sprites in place.
void Animator::Bind() {
    slots.clear();
    sprites.clear();
    state = -1;
    stateTime = 0;
    currentSprite = nullptr;
    currentAlpha = 1;
    if (!data) return;
    // Map nodes never move, so the slots stay valid while the animator lives.
    slots.resize(data->parameters.size());
    for (size_t i = 0; i < data->parameters.size(); ++i) {
        const AnimParameter& p = data->parameters[i];
        switch (p.type) {
            case AnimParamType::Float:
                // try_emplace keeps a value that is already there, so SetFloat called before the
                // controller loads wins over the file's default, and values carry over to a new
                // controller that uses the same name.
                slots[i].number = &floats.try_emplace(p.name, p.defaultFloat).first->second;
                break;
            case AnimParamType::Bool: slots[i].flag = &bools.try_emplace(p.name, p.defaultBool).first->second; break;
            case AnimParamType::Trigger: slots[i].flag = &triggers.try_emplace(p.name, false).first->second; break;
        }
    }
    // Before the animator has joined a system there is nothing to bind through; Add binds the
    // sprites when it joins.
    if (systemSerial != 0) BindSprites(System());
    Enter(data->defaultState, 0);
    ApplyOutputs();
}

void Animator::BindSprites(AnimationSystem& system) {
    sprites.clear();
    if (!data || !system.Output()) return;  // nothing shows sprites in this run
    sprites.resize(data->clips.size());
    for (size_t c = 0; c < data->clips.size(); ++c) {
        const AnimClip& clip = data->clips[c];
        int missing = 0;
        for (const std::string& region : clip.frames) {
            const Sprite* s = system.FindSprite(clip.atlas, region);
            if (!s) ++missing;
            // A missing frame is stored as null, so that positions still match the clip's frame
            // numbers.
            sprites[c].push_back(s);
        }
        if (missing)
            Log::Warning("{}: clip \"{}\": {} of {} frames are not in atlas \"{}\"", data->file, clip.name, missing,
                         clip.frames.size(), Log::Escape(clip.atlas));
    }
    // Bind calls this while the state is still -1 and applies the outputs itself; a later call
    // refreshes the frame on show.
    if (state >= 0) ApplyOutputs();
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return data && state >= 0 ? data->states[static_cast<size_t>(state)].name : none;
}

// Without a state the name is empty, so the second test stops a query for an empty name from
// matching.
bool Animator::IsInState(std::string_view stateName) const { return CurrentStateName() == stateName && state >= 0; }

// Counts passes and is not limited to 1: 2.5 seconds into a one-second clip gives 2.5. The
// division needs a clip length above zero.
float Animator::NormalizedTime() const {
    if (!data || state < 0) return 0;
    return stateTime / data->clips[static_cast<size_t>(data->states[static_cast<size_t>(state)].clip)].length;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    int index = EnsureController() ? data->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("animator on \"{}\": no state \"{}\" to play", Log::Escape(GameObject().Path()),
                     Log::Escape(stateName));
        return false;
    }
    const AnimClip& clip = data->clips[static_cast<size_t>(data->states[static_cast<size_t>(index)].clip)];
    // Converts a share of the clip to seconds: 0.5 of a two-second clip starts at 1 second.
    // Negative values start at 0, and values above 1 are kept.
    Enter(index, std::max(0.0f, normalizedTime) * clip.length);
    ApplyOutputs();
    return true;
}

void Animator::Enter(int next, float time) {
    state = next;
    stateTime = time;
    // Raised even when the same state is entered again, so a restart from an event handler is
    // noticed as well.
    ++stateSerial;
}

void Animator::Advance(float deltaTime) {
    if (!EnsureController()) return;
    if (deltaTime <= 0) return;
    const AnimState& s = data->states[static_cast<size_t>(state)];
    float step = deltaTime * s.speed * speed;
    // With a speed of zero or less the time stands still and no events fire, but transitions are
    // still tested and outputs written.
    if (step > 0) {
        float from = stateTime;
        stateTime += step;
        // Noted before the events fire, because a handler may call Play or change the controller.
        // The pass then shows the new state and leaves its transitions for the next Advance.
        uint32_t serial = stateSerial;
        const AnimatorController* before = data.get();
        FireEvents(data->clips[static_cast<size_t>(s.clip)], from, stateTime);
        if (serial != stateSerial || before != data.get() || !data) {  // an event changed the state
            if (data && state >= 0) ApplyOutputs();
            return;
        }
    }
    TryTransitions();
    ApplyOutputs();
}

void Animator::FireEvents(const AnimClip& clip, float from, float to) {
    if (clip.events.empty()) return;
    uint32_t serial = stateSerial;
    auto fire = [&](const AnimEvent& e) {
        if (GameObject().SendMessage(e.function) == 0 && !e.unheard) {
            // The mark sits on the event in the shared controller, so the warning comes once for
            // all animators using it.
            e.unheard = true;
            Log::Warning("{}: clip \"{}\": no component of \"{}\" has a method \"{}\" for its event", data->file,
                         clip.name, Log::Escape(GameObject().Path()), e.function);
        }
        return serial == stateSerial;
    };
    if (!clip.loop) {
        // The start counts and the end does not, so an event on the border of two steps fires
        // once: at 0.5 it is left out of 0.4 to 0.5 and fires in the step from 0.5.
        for (const AnimEvent& e : clip.events)
            if (from <= e.time && e.time < to && !fire(e)) return;
        return;
    }
    // Each pass of a looping clip fires its events again; a long frame may cross several passes.
    double length = clip.length;
    // With a one-second clip, a step from 0.9 to 2.2 looks at passes 0 to 2. An event at 0.5 gives
    // 0.5, 1.5 and 2.5, and only 1.5 lies in the step.
    long first = static_cast<long>(std::floor(from / length));
    long last = static_cast<long>(std::floor(to / length));
    // Limits a huge step to the last 65 passes: going from 0 to 100 on a one-second clip starts at
    // pass 36, and events of earlier passes are dropped.
    first = std::max(first, last - 64);
    for (long pass = first; pass <= last; ++pass)
        for (const AnimEvent& e : clip.events) {
            double at = pass * length + e.time;
            if (from <= at && at < to && !fire(e)) return;
        }
}

// Every condition must hold, and a transition with neither conditions nor an exit time holds at
// once. Triggers are only read here; they are cleared when a transition is taken.
bool Animator::ConditionsHold(const AnimTransition& t) const {
    if (t.hasExitTime && !ExitReached(t.exitTime)) return false;
    for (const AnimCondition& c : t.conditions) {
        const Slot& slot = slots[static_cast<size_t>(c.parameter)];
        switch (c.mode) {
            case ConditionMode::Greater: if (!(*slot.number > c.threshold)) return false; break;
            case ConditionMode::Less: if (!(*slot.number < c.threshold)) return false; break;
            case ConditionMode::True:
            case ConditionMode::Trigger: if (!*slot.flag) return false; break;
            case ConditionMode::False: if (*slot.flag) return false; break;
        }
    }
    return true;
}

bool Animator::ExitReached(float exitTime) const {
    float n = NormalizedTime();
    const AnimClip& clip = data->clips[static_cast<size_t>(data->states[static_cast<size_t>(state)].clip)];
    // On a looping clip an exit time below 1 comes round again in every pass.
    if (clip.loop && exitTime < 1) return n - std::floor(n) >= exitTime;
    return n >= exitTime;
}

bool Animator::TryTransitions() {
    auto take = [&](const AnimTransition& t) {
        // Only the transition taken uses up its triggers; the others stay set until a transition
        // takes them or they are reset.
        for (const AnimCondition& c : t.conditions)
            if (c.mode == ConditionMode::Trigger) *slots[static_cast<size_t>(c.parameter)].flag = false;
        Enter(t.to, 0);
    };
    // These come before the state's own transitions, and within each list the first that holds
    // wins, so the order in the controller is the priority.
    for (int index : data->anyState) {
        const AnimTransition& t = data->transitions[static_cast<size_t>(index)];
        // Otherwise a condition that stays true would restart the state at every Advance.
        if (t.to == state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) {
            take(t);
            return true;
        }
    }
    for (int index : data->states[static_cast<size_t>(state)].transitions) {
        const AnimTransition& t = data->transitions[static_cast<size_t>(index)];
        if (ConditionsHold(t)) {
            take(t);
            return true;
        }
    }
    return false;
}

// State time keeps growing, so it is folded here: 2.5 seconds in a looping one-second clip is 0.5,
// while a clip that does not loop holds at its end.
float Animator::LocalTime(const AnimClip& clip) const {
    if (clip.loop) return std::fmod(stateTime, clip.length);
    return std::min(stateTime, clip.length);
}

// Needs a controller and a valid state, which callers check or set up first.
void Animator::ApplyOutputs() {
    const AnimClip& clip = data->clips[static_cast<size_t>(data->states[static_cast<size_t>(state)].clip)];
    size_t clipIndex = static_cast<size_t>(data->states[static_cast<size_t>(state)].clip);
    float t = LocalTime(clip);
    const Sprite* sprite = nullptr;
    int frame = clip.FrameAt(t);
    // The sprite list is empty when the run has no output, and the sprite then stays null.
    if (frame >= 0 && clipIndex < sprites.size()) sprite = sprites[clipIndex][static_cast<size_t>(frame)];
    if (sprite != currentSprite) {
        currentSprite = sprite;
        // Sent only when the sprite changes. A change to null is remembered but not sent.
        if (AnimationOutput* output = sprite ? Output() : nullptr) output->ShowSprite(GameObject(), sprite);
    }
    if (clip.tracks.empty()) return;
    Transform& tr = GetTransform();
    // Starting from the current values keeps the axes that no track drives, and several tracks on
    // one property end in a single write.
    Vector3 position = tr.LocalPosition(), scale = tr.LocalScale();
    bool moved = false, scaled = false, alpha = false;
    for (const PropertyTrack& track : clip.tracks) {
        float v = track.Evaluate(t);
        switch (track.property) {
            case TrackProperty::PositionX: position.x = v; moved = true; break;
            case TrackProperty::PositionY: position.y = v; moved = true; break;
            case TrackProperty::ScaleX: scale.x = v; scaled = true; break;
            case TrackProperty::ScaleY: scale.y = v; scaled = true; break;
            case TrackProperty::Rotation: tr.SetLocalRotation(v); break;
            case TrackProperty::Alpha: currentAlpha = v; alpha = true; break;
        }
    }
    if (moved) tr.SetLocalPosition(position);
    if (scaled) tr.SetLocalScale(scale);
    if (AnimationOutput* output = alpha ? Output() : nullptr) output->ShowAlpha(GameObject(), currentAlpha);
}

}  // namespace engine
