#pragma once

#include "engine/Core/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ds {

// Named bool, float and trigger parameters that drive animations written in code. A screen
// registers what a parameter change plays (a tween, a routine); triggers fire once and reset.
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Whether a trigger is set and waiting for a reaction to consume it.
    bool IsTriggerSet(const std::string& name) const;

    // What plays when a bool or float parameter changes, or a trigger fires.
    void OnBool(const std::string& name, std::function<void(bool)> reaction);
    void OnFloat(const std::string& name, std::function<void(float)> reaction);
    void OnTrigger(const std::string& name, std::function<void()> reaction);

private:
    std::map<std::string, bool> bools;
    std::map<std::string, float> floats;
    std::map<std::string, bool> triggers;
    std::map<std::string, std::vector<std::function<void(bool)>>> boolReactions;
    std::map<std::string, std::vector<std::function<void(float)>>> floatReactions;
    std::map<std::string, std::vector<std::function<void()>>> triggerReactions;
};

}  // namespace ds
