#include "engine/anim/Animator.h"

namespace engine {

float Animator::GetFloat(std::string_view name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const { return triggers.find(name) != triggers.end(); }

}  // namespace engine
