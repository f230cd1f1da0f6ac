/*
 * Builds an AnimatorController from a parsed JSON document, checking every value and turning names
 * into indices on the way. ReadController works in a fixed order of parameters, clips, states,
 * default state and transitions, because the later sections look names up in the earlier ones. The
 * helpers share one Reader, which tracks the place in the document so that an error can name it.
 * The first error throws a Fault, which ReadAnimatorController turns into a Failure, so a caller
 * gets a complete controller or a message.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Upper limits on what a file may hold. Going over one is an error; nothing is cut short to fit.
constexpr size_t MaxParameters = 256;
constexpr size_t MaxClips = 512;
constexpr size_t MaxStates = 512;
constexpr size_t MaxTransitions = 2048;
constexpr size_t MaxConditions = 32;
constexpr size_t MaxFrames = 4096;
constexpr size_t MaxKeys = 4096;
constexpr size_t MaxEvents = 256;
constexpr size_t MaxName = 200;
// Seconds; bounds keyframe and event times, clip lengths and transition durations.
constexpr float MaxTime = 3600;
// Reserved word for "from". ReadController refuses a state with this name, so the word can't mean
// two things.
constexpr const char* AnyStateName = "Any State";

// Carries the finished error line from any depth of the reading code up to ReadAnimatorController,
// the one place that catches it.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Walks the document keeping the JSON path for messages.
class Reader {
public:
    // Only a reference to the string is kept, so it must outlive the Reader.
    explicit Reader(const std::string& file_) : file(file_) {}

    // Never returns, so code after a failed check can rely on the value being good without an else
    // branch.
    [[noreturn]] void Fail(const std::string& message) const {
        throw Fault(ContentErrorLine(file, path, message));
    }

    // Adds one segment to the path for as long as it lives. The destructor cuts the path back to
    // its old length, so scopes must end in reverse order of creation, as nested blocks do. Within
    // "/states" (7 characters) a scope for "idle" makes "/states/idle", then cuts back to 7.
    struct Scope {
        Scope(Reader& r_, const std::string& segment) : r(r_), saved(r_.path.size()) { r.path += "/" + segment; }
        ~Scope() { r.path.resize(saved); }
        Reader& r;
        size_t saved;
    };

    const nlohmann::json& Object(const nlohmann::json& j) {
        if (!j.is_object()) Fail("expected an object, got " + TypeName(j));
        return j;
    }
    // The size is checked before an entry is read, so an oversized list costs no work.
    const nlohmann::json& List(const nlohmann::json& j, size_t max) {
        if (!j.is_array()) Fail("expected a list, got " + TypeName(j));
        if (j.size() > max) Fail("too many entries (" + std::to_string(j.size()) + ", at most " + std::to_string(max) + ")");
        return j;
    }
    // Empty strings are refused, so names, frame regions and event functions read through here
    // hold at least one character.
    std::string String(const nlohmann::json& j) {
        if (!j.is_string()) Fail("expected a string, got " + TypeName(j));
        const auto& s = j.get_ref<const std::string&>();
        if (s.empty() || s.size() > MaxName) Fail("expected a name of 1 to " + std::to_string(MaxName) + " characters");
        return s;
    }
    float Number(const nlohmann::json& j, float min, float max) {
        if (!j.is_number()) Fail("expected a number, got " + TypeName(j));
        // The range is tested as a double, before narrowing, so a value too big for a float is
        // refused and can't become infinity. Both bounds are allowed values.
        double v = j.get<double>();
        if (!std::isfinite(v) || v < min || v > max)
            Fail(fmt::format("expected a number from {} to {}, got {}", min, max, j.dump()));
        return static_cast<float>(v);
    }
    bool Bool(const nlohmann::json& j) {
        if (!j.is_boolean()) Fail("expected true or false, got " + TypeName(j));
        return j.get<bool>();
    }
    /// Rejects keys this reader does not know (misspellings would silently do nothing).
    void KnownKeys(const nlohmann::json& j, std::initializer_list<const char*> keys) {
        // The value must already have passed Object, since only objects have keys. Reading stops
        // at the first unknown key.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
            if (!known) {
                std::string list;
                for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
                Fail("unknown key \"" + Log::Escape(it.key(), 60) + "\" (valid: " + list + ")");
            }
        }
    }
    // Calls `read` only when the key is present; otherwise the target keeps its default. An
    // explicit null counts as present, so it reaches `read` and fails the type check there.
    template <class F> void Optional(const nlohmann::json& j, const char* key, F&& read) {
        auto it = j.find(key);
        if (it == j.end()) return;
        Scope s(*this, key);
        read(*it);
    }
    template <class F> void Required(const nlohmann::json& j, const char* key, F&& read) {
        auto it = j.find(key);
        // The scope is not open yet, so the message points at the object that lacks the key.
        if (it == j.end()) Fail(std::string("missing \"") + key + "\"");
        Scope s(*this, key);
        read(*it);
    }
    static std::string TypeName(const nlohmann::json& j) {
        switch (j.type()) {
            case nlohmann::json::value_t::null: return "null";
            case nlohmann::json::value_t::boolean: return "a boolean";
            case nlohmann::json::value_t::number_integer:
            case nlohmann::json::value_t::number_unsigned:
            case nlohmann::json::value_t::number_float: return "a number";
            case nlohmann::json::value_t::string: return "a string";
            case nlohmann::json::value_t::array: return "a list";
            case nlohmann::json::value_t::object: return "an object";
            default: return "a value";
        }
    }

    // The path grows like "/transitions/2/conditions/0/mode", with list entries given by their
    // zero-based index.
    const std::string& file;
    std::string path;
};

// Returns the position of `value` in `names`. Callers cast it straight to an enum, so each table
// must list its names in the order of the enum's values. No return is needed at the end because
// Fail throws.
template <size_t N> int PickName(Reader& r, const std::string& value, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (value == names[i]) return static_cast<int>(i);
    std::string list;
    for (size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
    r.Fail("unknown value \"" + Log::Escape(value, 60) + "\" (valid: " + list + ")");
}

// A parameter's index is its place in this list; conditions store that index.
void ReadParameters(Reader& r, const nlohmann::json& list, AnimatorController& c) {
    static const char* const typeNames[] = {"Float", "Bool", "Trigger"};
    r.List(list, MaxParameters);
    for (size_t i = 0; i < list.size(); ++i) {
        Reader::Scope s(r, std::to_string(i));
        const auto& j = r.Object(list[i]);
        r.KnownKeys(j, {"name", "type", "default"});
        AnimParameter p;
        r.Required(j, "name", [&](const nlohmann::json& v) {
            p.name = r.String(v);
            // Earlier entries are already in `c`, so this catches a repeat of one of them.
            if (c.FindParameter(p.name) >= 0) r.Fail("a parameter \"" + Log::Escape(p.name) + "\" already exists");
        });
        // Must be read before "default", whose check depends on the type. The order of keys in the
        // file doesn't matter.
        r.Required(j, "type", [&](const nlohmann::json& v) {
            p.type = static_cast<AnimParamType>(PickName(r, r.String(v), typeNames));
        });
        r.Optional(j, "default", [&](const nlohmann::json& v) {
            if (p.type == AnimParamType::Float) p.defaultFloat = r.Number(v, -1e9f, 1e9f);
            else if (p.type == AnimParamType::Bool) p.defaultBool = r.Bool(v);
            else r.Fail("a trigger has no default");
        });
        c.parameters.push_back(std::move(p));
    }
}

// Accepts either a list of region names or a numbered series. Prefix "run_", count 3 and first 1
// give run_1, run_2 and run_3; numbers are not padded with zeros, and "first" is 0 when left out.
void ReadFrames(Reader& r, const nlohmann::json& v, AnimClip& clip) {
    if (v.is_array()) {
        r.List(v, MaxFrames);
        for (size_t i = 0; i < v.size(); ++i) {
            Reader::Scope s(r, std::to_string(i));
            clip.frames.push_back(r.String(v[i]));
        }
        return;
    }
    r.Object(v);
    r.KnownKeys(v, {"prefix", "count", "first"});
    std::string prefix;
    int count = 0, first = 0;
    r.Required(v, "prefix", [&](const nlohmann::json& p) { prefix = r.String(p); });
    r.Required(v, "count", [&](const nlohmann::json& n) {
        // Number alone would let 2.5 through, and the cast would then drop the fraction.
        if (!n.is_number_integer()) r.Fail("expected a whole number");
        count = static_cast<int>(r.Number(n, 1, MaxFrames));
    });
    r.Optional(v, "first", [&](const nlohmann::json& n) {
        if (!n.is_number_integer()) r.Fail("expected a whole number");
        first = static_cast<int>(r.Number(n, 0, 1e6f));
    });
    for (int i = 0; i < count; ++i) clip.frames.push_back(prefix + std::to_string(first + i));
}

// Reads one keyframe list into one track per dimension, since a PropertyTrack holds single
// numbers. A position key {time 1, value [3, 4]} becomes a key of 3 in the X track and a key of 4
// in the Y track, both at time 1.
void ReadTrack(Reader& r, const nlohmann::json& list, int dimensions, TrackProperty first, AnimClip& clip) {
    r.List(list, MaxKeys);
    // ReadClip takes the last key of every track to work out the length, so an empty track must
    // not get through.
    if (list.empty()) r.Fail("a track needs at least one keyframe");
    PropertyTrack tracks[2];
    // Relies on each Y property directly following its X in TrackProperty.
    for (int d = 0; d < dimensions; ++d) tracks[d].property = static_cast<TrackProperty>(static_cast<int>(first) + d);
    // Below the smallest allowed time, so the first keyframe always passes the order check.
    float last = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        Reader::Scope s(r, std::to_string(i));
        const auto& k = r.Object(list[i]);
        r.KnownKeys(k, {"time", "value"});
        float time = 0;
        r.Required(k, "time", [&](const nlohmann::json& t) {
            time = r.Number(t, 0, MaxTime);
            // Equal times are accepted and make the value jump. Order matters because Evaluate
            // does a binary search over the keys.
            if (time < last) r.Fail("keyframes must be in time order");
        });
        last = time;
        r.Required(k, "value", [&](const nlohmann::json& v) {
            if (dimensions == 1) {
                tracks[0].keys.push_back({time, r.Number(v, -1e6f, 1e6f)});
                return;
            }
            if (!v.is_array() || v.size() != 2) r.Fail("expected [x, y]");
            for (int d = 0; d < 2; ++d) {
                Reader::Scope e(r, std::to_string(d));
                tracks[d].keys.push_back({time, r.Number(v[static_cast<size_t>(d)], -1e6f, 1e6f)});
            }
        });
    }
    for (int d = 0; d < dimensions; ++d) clip.tracks.push_back(std::move(tracks[d]));
}

// Reads one clip and works out its length, which has to come last because it depends on the
// frames, frame rate, tracks and events.
AnimClip ReadClip(Reader& r, const std::string& name, const nlohmann::json& j) {
    r.Object(j);
    r.KnownKeys(j, {"atlas", "frames", "frameRate", "loop", "length", "tracks", "events"});
    AnimClip clip;
    clip.name = name;
    r.Optional(j, "atlas", [&](const nlohmann::json& v) {
        // Not read with String, because an empty path is allowed here and means no atlas.
        if (!v.is_string() || v.get_ref<const std::string&>().size() > 512) r.Fail("expected a content path");
        clip.atlas = v.get<std::string>();
    });
    r.Optional(j, "frames", [&](const nlohmann::json& v) { ReadFrames(r, v, clip); });
    // Tested once both keys are read, so it also catches an "atlas" that is present but empty.
    if (!clip.frames.empty() && clip.atlas.empty()) r.Fail("a clip with frames needs an \"atlas\"");
    r.Optional(j, "frameRate", [&](const nlohmann::json& v) { clip.frameRate = r.Number(v, 0.01f, 1000); });
    r.Optional(j, "loop", [&](const nlohmann::json& v) { clip.loop = r.Bool(v); });
    // 0 means no length was given; a given one can't be 0 because the smallest accepted value is
    // above it.
    float explicitLength = 0;
    r.Optional(j, "length", [&](const nlohmann::json& v) { explicitLength = r.Number(v, 0.001f, MaxTime); });
    r.Optional(j, "tracks", [&](const nlohmann::json& t) {
        r.Object(t);
        r.KnownKeys(t, {"position", "scale", "rotation", "alpha"});
        // Tracks are stored in this order (position, scale, rotation, alpha), whatever order the
        // file uses.
        r.Optional(t, "position", [&](const nlohmann::json& v) { ReadTrack(r, v, 2, TrackProperty::PositionX, clip); });
        r.Optional(t, "scale", [&](const nlohmann::json& v) { ReadTrack(r, v, 2, TrackProperty::ScaleX, clip); });
        r.Optional(t, "rotation", [&](const nlohmann::json& v) { ReadTrack(r, v, 1, TrackProperty::Rotation, clip); });
        r.Optional(t, "alpha", [&](const nlohmann::json& v) { ReadTrack(r, v, 1, TrackProperty::Alpha, clip); });
    });
    r.Optional(j, "events", [&](const nlohmann::json& list) {
        r.List(list, MaxEvents);
        for (size_t i = 0; i < list.size(); ++i) {
            Reader::Scope s(r, std::to_string(i));
            const auto& e = r.Object(list[i]);
            r.KnownKeys(e, {"time", "function"});
            AnimEvent event;
            r.Required(e, "time", [&](const nlohmann::json& v) { event.time = r.Number(v, 0, MaxTime); });
            r.Required(e, "function", [&](const nlohmann::json& v) { event.function = r.String(v); });
            clip.events.push_back(std::move(event));
        }
        // Events may be written in any order, unlike keyframes. The stable sort keeps events with
        // equal times in file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    });
    // A given length wins even when it is shorter than the content. Otherwise the clip lasts until
    // its latest frame end, key or event: 6 frames at 12 a second end at 0.5 s, but a key at 0.8 s
    // stretches the clip to 0.8. With nothing above 0 it lasts one frame, so the length is never
    // 0.
    float content = static_cast<float>(clip.frames.size()) / clip.frameRate;
    for (const auto& t : clip.tracks) content = std::max(content, t.keys.back().time);
    for (const auto& e : clip.events) content = std::max(content, e.time);
    clip.length = explicitLength > 0 ? explicitLength : content > 0 ? content : 1 / clip.frameRate;
    return clip;
}

// Works only once the states are filled in; an unknown name stops the reading, so the result is
// always a valid index.
int StateByName(Reader& r, const AnimatorController& c, const std::string& name) {
    int index = c.FindState(name);
    if (index < 0) r.Fail("unknown state \"" + Log::Escape(name) + "\"");
    return index;
}

// Reads one test of a transition. The parameter is resolved first because its type decides which
// modes are valid, which mode is the default and whether a threshold may appear.
AnimCondition ReadCondition(Reader& r, const nlohmann::json& j, const AnimatorController& c) {
    static const char* const modeNames[] = {"Greater", "Less", "True", "False", "Trigger"};
    r.Object(j);
    r.KnownKeys(j, {"parameter", "mode", "threshold"});
    AnimCondition cond;
    r.Required(j, "parameter", [&](const nlohmann::json& v) {
        std::string name = r.String(v);
        cond.parameter = c.FindParameter(name);
        if (cond.parameter < 0) r.Fail("unknown parameter \"" + Log::Escape(name) + "\"");
    });
    AnimParamType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
    bool hasMode = j.contains("mode");
    r.Optional(j, "mode", [&](const nlohmann::json& v) {
        cond.mode = static_cast<ConditionMode>(PickName(r, r.String(v), modeNames));
        // Floats take Greater or Less, bools True or False, and triggers only Trigger.
        bool fits = type == AnimParamType::Float ? (cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less)
                    : type == AnimParamType::Bool ? (cond.mode == ConditionMode::True || cond.mode == ConditionMode::False)
                                                  : cond.mode == ConditionMode::Trigger;
        if (!fits) r.Fail("mode \"" + v.get<std::string>() + "\" does not suit this parameter's type");
    });
    // A bool condition without a mode tests for true and a trigger condition for being set. A
    // float has no such obvious default, so its mode must be written out.
    if (!hasMode) {
        if (type == AnimParamType::Float) r.Fail("a float condition needs a \"mode\" (Greater or Less)");
        cond.mode = type == AnimParamType::Bool ? ConditionMode::True : ConditionMode::Trigger;
    }
    // A float condition without a threshold keeps 0.
    r.Optional(j, "threshold", [&](const nlohmann::json& v) {
        if (type != AnimParamType::Float) r.Fail("only float conditions have a threshold");
        cond.threshold = r.Number(v, -1e9f, 1e9f);
    });
    return cond;
}

// Reads the transitions and files each under its source state or under `anyState`. Their order in
// the file becomes their priority within those lists.
void ReadTransitions(Reader& r, const nlohmann::json& list, AnimatorController& c) {
    r.List(list, MaxTransitions);
    for (size_t i = 0; i < list.size(); ++i) {
        Reader::Scope s(r, std::to_string(i));
        const auto& j = r.Object(list[i]);
        r.KnownKeys(j, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
        AnimTransition t;
        r.Required(j, "from", [&](const nlohmann::json& v) {
            std::string name = r.String(v);
            t.from = name == AnyStateName ? AnimTransition::AnyState : StateByName(r, c, name);
        });
        r.Required(j, "to", [&](const nlohmann::json& v) { t.to = StateByName(r, c, r.String(v)); });
        r.Optional(j, "conditions", [&](const nlohmann::json& v) {
            r.List(v, MaxConditions);
            for (size_t k = 0; k < v.size(); ++k) {
                Reader::Scope e(r, std::to_string(k));
                t.conditions.push_back(ReadCondition(r, v[k], c));
            }
        });
        r.Optional(j, "hasExitTime", [&](const nlohmann::json& v) { t.hasExitTime = r.Bool(v); });
        r.Optional(j, "exitTime", [&](const nlohmann::json& v) { t.exitTime = r.Number(v, 0, 1e6f); });
        r.Optional(j, "duration", [&](const nlohmann::json& v) { t.duration = r.Number(v, 0, MaxTime); });
        r.Optional(j, "canTransitionToSelf", [&](const nlohmann::json& v) { t.canTransitionToSelf = r.Bool(v); });
        // Without either, the transition would have nothing to wait for.
        if (t.conditions.empty() && !t.hasExitTime) r.Fail("a transition needs conditions or an exit time");
        // Catches an Any State transition with an exit time alone; the check above has already
        // refused one with neither.
        if (t.from == AnimTransition::AnyState && t.hasExitTime && t.conditions.empty())
            r.Fail("an Any State transition needs conditions");
        // Taken before the push below, so it is the place this transition is about to get. Indices
        // stay valid when the vector grows, where pointers would not.
        int index = static_cast<int>(c.transitions.size());
        if (t.from == AnimTransition::AnyState) c.anyState.push_back(index);
        else c.states[static_cast<size_t>(t.from)].transitions.push_back(index);
        c.transitions.push_back(std::move(t));
    }
}

void ReadController(Reader& r, const nlohmann::json& doc, AnimatorController& c) {
    r.Object(doc);
    r.KnownKeys(doc, {"parameters", "clips", "states", "defaultState", "transitions"});
    r.Optional(doc, "parameters", [&](const nlohmann::json& v) { ReadParameters(r, v, c); });
    r.Required(doc, "clips", [&](const nlohmann::json& v) {
        r.Object(v);
        if (v.size() > MaxClips) r.Fail("too many clips");
        // The library's default object type iterates in key order, so clip and state indices
        // follow the names alphabetically and not their order in the file. Keys are unique within
        // an object, so no check for duplicates is needed.
        for (auto it = v.begin(); it != v.end(); ++it) {
            Reader::Scope s(r, it.key());
            // Keys don't pass through String, so its length rule is repeated here.
            if (it.key().empty() || it.key().size() > MaxName) r.Fail("bad clip name");
            c.clips.push_back(ReadClip(r, it.key(), it.value()));
        }
    });
    r.Required(doc, "states", [&](const nlohmann::json& v) {
        r.Object(v);
        if (v.empty()) r.Fail("expected at least one state");
        if (v.size() > MaxStates) r.Fail("too many states");
        for (auto it = v.begin(); it != v.end(); ++it) {
            Reader::Scope s(r, it.key());
            if (it.key().empty() || it.key().size() > MaxName || it.key() == AnyStateName) r.Fail("bad state name");
            const auto& j = r.Object(it.value());
            r.KnownKeys(j, {"clip", "speed"});
            AnimState state;
            state.name = it.key();
            r.Required(j, "clip", [&](const nlohmann::json& n) {
                std::string clip = r.String(n);
                // The clips are complete by now, so the position found stays valid as the state's
                // clip index.
                auto found = std::find_if(c.clips.begin(), c.clips.end(), [&](const AnimClip& k) { return k.name == clip; });
                if (found == c.clips.end()) r.Fail("unknown clip \"" + Log::Escape(clip) + "\"");
                state.clip = static_cast<int>(found - c.clips.begin());
            });
            r.Optional(j, "speed", [&](const nlohmann::json& n) { state.speed = r.Number(n, 0, 1000); });
            c.states.push_back(std::move(state));
        }
    });
    // A lone state needs no "defaultState": the index keeps its initial 0, which is that state.
    // With two or more, the file must choose.
    if (doc.contains("defaultState")) {
        r.Required(doc, "defaultState", [&](const nlohmann::json& v) { c.defaultState = StateByName(r, c, r.String(v)); });
    } else if (c.states.size() != 1) {
        r.Fail("missing \"defaultState\"");
    }
    // Read last, since transitions refer to both states and parameters by name.
    r.Optional(doc, "transitions", [&](const nlohmann::json& v) { ReadTransitions(r, v, c); });
}

}  // namespace

// `file` is used in error messages and stored in the controller; nothing is opened here, as the
// document is already parsed.
Result<std::shared_ptr<const AnimatorController>> ReadAnimatorController(const nlohmann::json& document,
                                                                         const std::string& file) {
    auto controller = std::make_shared<AnimatorController>();
    controller->file = file;
    Reader reader(file);
    try {
        ReadController(reader, document, *controller);
    } catch (const Fault& f) {
        return Failure{f.what()};
    }
    // From here on the controller is handed out as const, so animators can share it.
    return std::shared_ptr<const AnimatorController>(std::move(controller));
}

}  // namespace engine
