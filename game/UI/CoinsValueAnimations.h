#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace ds {
class GameObject;
class Text;
}  // namespace ds

namespace game {

class Emitter;

// A value display that counts up and pops in step with an emitter's landings.
class CoinsValueAnimations : public ds::Component {
public:
    ds::Ref<ds::Text> valueText;
    ds::Ref<ds::GameObject> icon;
    bool textPopping = true;
    bool iconPopping = true;
    bool countingEffect = true;
    bool separateLargeNumbersWithComma = true;
    float textPoppingStrength = 1.3f;
    float iconPoppingStrength = 1.3f;
    float textPoppingDuration = 0.1f;
    float iconPoppingDuration = 0.1f;

    // The true total, and the total on screen.
    std::int64_t currentAbsoluteValue = 0;
    std::int64_t currentShownAbsoluteValue = 0;
    int activeEmitters = 0;

    // Bound to the emitter's OnStartEmitting.
    void OnStartEmitting(Emitter& emitter, int valueAdded, int numberOfEmittedObjects);
    void SetValueInstantly(std::int64_t newValue);
    void ValueCounting(std::int64_t valueAdded);
    void TextPopping();
    void IconPopping();
    // Listens to the emitter's emissions for as long as this display lives.
    void Watch(Emitter& emitter);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // One pop: its time left and the scale it shrinks back to.
    struct Pop {
        bool running = false;
        float elapsed = 0.0f;
    };
    void RefreshText();
    void StepPop(Pop& pop, ds::GameObject* target, glm::vec3 rest, float strength, float duration);

    Emitter* emitter = nullptr;
    glm::vec3 textDefaultScale{1.0f};
    glm::vec3 iconDefaultScale{1.0f};
    Pop textPop;
    Pop iconPop;
    bool popsBound = false;
    ds::Subscription startEmitting;
    // Pops and counting on the remembered emitter's landings.
    std::vector<ds::Subscription> landingHandlers;
    // The counting handlers of emissions still landing.
    std::vector<std::shared_ptr<ds::Subscription>> countingHandlers;
};

}  // namespace game
