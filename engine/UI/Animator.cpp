/*
 * Stores named parameters and runs the callbacks registered for a name, synchronously and in
 * registration order, from inside the setter. Bools and floats are stored before their callbacks
 * run, so a callback that reads the parameter back gets the new value. A trigger nobody reacts to
 * stays pending until the first reaction is registered.
 */
#include "engine/UI/Animator.h"

namespace ds {

void Animator::SetBool(const std::string& name, bool value) {
    const auto it = bools.find(name);
    // A name never set before passes this check, so a first SetBool with false still runs the
    // reactions.
    if (it != bools.end() && it->second == value)
        return;
    bools[name] = value;
    for (auto& r : boolReactions[name]) r(value);
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = bools.find(name);
    return it != bools.end() && it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
    floats[name] = value;
    for (auto& r : floatReactions[name]) r(value);
}

float Animator::GetFloat(const std::string& name) const {
    const auto it = floats.find(name);
    return it != floats.end() ? it->second : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
    const auto reactions = triggerReactions.find(name);
    if (reactions == triggerReactions.end() || reactions->second.empty()) {
        triggers[name] = true;  // waits until something reacts to it
        return;
    }
    // Cleared before the reactions run, so they see the trigger as already consumed.
    triggers[name] = false;
    for (auto& r : reactions->second) r();
}

void Animator::ResetTrigger(const std::string& name) {
    triggers[name] = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

void Animator::OnBool(const std::string& name, std::function<void(bool)> reaction) {
    boolReactions[name].push_back(std::move(reaction));
}

void Animator::OnFloat(const std::string& name, std::function<void(float)> reaction) {
    floatReactions[name].push_back(std::move(reaction));
}

void Animator::OnTrigger(const std::string& name, std::function<void()> reaction) {
    triggerReactions[name].push_back(std::move(reaction));
    // A trigger can only be pending while it has no reactions, so this fires just the one added
    // above.
    if (IsTriggerSet(name))
        SetTrigger(name);
}

}  // namespace ds
