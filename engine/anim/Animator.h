#pragma once
// The animation state machine of an object. Game code sets its float, bool and trigger parameters by
// name; the states, transitions and clips that react to them are data.
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Animator : public Component {
public:
    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    void SetBool(std::string_view name, bool value) { bools[std::string(name)] = value; }
    void SetTrigger(std::string_view name) { triggers[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { triggers.erase(std::string(name)); }

    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    /// True while a trigger is set and not yet consumed by a transition.
    bool IsTriggerSet(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, bool, std::less<>> triggers;
};

}  // namespace engine
