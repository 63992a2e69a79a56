/*
 * Keeps two totals, the true one and the one on screen, and lets the second catch up as emitted
 * objects land. Watch listens for emissions; OnStartEmitting raises the true total at once and
 * hooks handlers to the landings, which add steps to the shown total and start pops. Update then
 * shrinks the pops back to the scales stored in Awake. When the last counted emission ends, the
 * shown total is set to the true one.
 */
#include "game/UI/CoinsValueAnimations.h"

#include <algorithm>
#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Text.h"
#include "game/Game/Emitter.h"
#include "game/Utils/UIUtils.h"

namespace game {

void CoinsValueAnimations::Awake() {
    if (ds::Text* t = valueText.get())
        textDefaultScale = t->transform().localScale();
    if (ds::GameObject* i = icon.get())
        iconDefaultScale = i->transform().localScale();
}

void CoinsValueAnimations::Watch(Emitter& source) {
    startEmitting = source.OnStartEmitting.Subscribe(
        [this](Emitter& e, int value, int count) { OnStartEmitting(e, value, count); });
}

void CoinsValueAnimations::OnStartEmitting(Emitter& source, int valueAdded,
                                           int numberOfEmittedObjects) {
    // Pops follow one emitter at a time, so a new source drops the old bindings. Counting handlers
    // are left alone, so values still landing from the old source keep counting.
    if (emitter != &source) {
        landingHandlers.clear();
        popsBound = false;
    }
    emitter = &source;
    currentAbsoluteValue += valueAdded;
    // One pop per landing is enough: a pop already running ignores the next call.
    if (!popsBound) {
        popsBound = true;
        if (textPopping)
            landingHandlers.push_back(
                source.OnObjectReachedEndPosition.Subscribe([this] { TextPopping(); }));
        if (iconPopping)
            landingHandlers.push_back(
                source.OnObjectReachedEndPosition.Subscribe([this] { IconPopping(); }));
    }
    // An overlapping emission adds no handlers of its own: those already on this source hear its
    // landings too, at the first emission's step, and the final snap evens out the total. The
    // count check also guards the division below.
    if (!countingEffect || source.ActiveEmittings > 1 || numberOfEmittedObjects <= 0)
        return;
    activeEmitters += 1;
    // 100 over 8 objects gives a step of 12 and a rest of 4: eight landings add 96 and the last
    // one adds the 4.
    const int step = valueAdded / numberOfEmittedObjects;
    const int rest = valueAdded - numberOfEmittedObjects * step;
    auto perLanding = std::make_shared<ds::Subscription>();
    auto lastLanding = std::make_shared<ds::Subscription>();
    countingHandlers.push_back(perLanding);
    countingHandlers.push_back(lastLanding);
    *perLanding =
        source.OnObjectReachedEndPosition.Subscribe([this, step] { ValueCounting(step); });
    // The list owns the subscriptions. The handler holds them weakly, as a strong pointer inside
    // the handler to its own subscription would keep it alive for good.
    std::weak_ptr<ds::Subscription> weakPer = perLanding;
    std::weak_ptr<ds::Subscription> weakLast = lastLanding;
    *lastLanding =
        source.OnLastObjectReachedEndPosition.Subscribe([this, rest, weakPer, weakLast, &source] {
            ValueCounting(rest);
            // Other emissions of this source are still landing and rely on these handlers, so they
            // stay until the last has ended.
            if (source.ActiveEmittings > 0)
                return;
            activeEmitters -= 1;
            // Snaps only when no source is still counting; otherwise coins still in the air would
            // show too early.
            if (activeEmitters == 0)
                SetValueInstantly(currentAbsoluteValue);
            // This step's two handlers go; the slot goes quiet at once, even mid-call.
            std::erase_if(countingHandlers, [&](const auto& h) {
                return h == weakPer.lock() || h == weakLast.lock();
            });
        });
}

// Sets both totals, so later landings count on from the same figure.
void CoinsValueAnimations::SetValueInstantly(std::int64_t newValue) {
    currentAbsoluteValue = newValue;
    currentShownAbsoluteValue = newValue;
    if (ds::Text* t = valueText.get())
        t->text = UIUtils::FormatPrice(newValue);
}

// Moves only the shown total; the true one already rose when the emission started.
void CoinsValueAnimations::ValueCounting(std::int64_t valueAdded) {
    currentShownAbsoluteValue += valueAdded;
    RefreshText();
}

void CoinsValueAnimations::RefreshText() {
    ds::Text* t = valueText.get();
    if (t == nullptr)
        return;
    t->text = separateLargeNumbersWithComma ? UIUtils::FormatPrice(currentShownAbsoluteValue)
                                            : std::to_string(currentShownAbsoluteValue);
}

void CoinsValueAnimations::TextPopping() {
    ds::Text* t = valueText.get();
    if (!textPopping || textPop.running || t == nullptr)
        return;
    // The pop jumps straight to its largest scale, and StepPop only brings it back down.
    textPop = {true, 0.0f};
    t->transform().SetLocalScale(textDefaultScale * textPoppingStrength);
}

void CoinsValueAnimations::IconPopping() {
    ds::GameObject* i = icon.get();
    if (!iconPopping || iconPop.running || i == nullptr)
        return;
    iconPop = {true, 0.0f};
    i->transform().SetLocalScale(iconDefaultScale * iconPoppingStrength);
}

// Goes in a straight line from strength to 1 times the rest scale. With strength 1.3 and duration
// 0.1, at 0.05 s k is 0.5 and the factor 1.15. A duration of zero ends the pop on its first step,
// and a missing target still lets it run out.
void CoinsValueAnimations::StepPop(Pop& pop, ds::GameObject* target, glm::vec3 rest, float strength,
                                   float duration) {
    if (!pop.running)
        return;
    pop.elapsed += ds::Time::DeltaTime();
    const float k = duration > 0.0f ? std::min(pop.elapsed / duration, 1.0f) : 1.0f;
    if (target != nullptr)
        target->transform().SetLocalScale(rest * (strength + (1.0f - strength) * k));
    if (k >= 1.0f) {
        if (target != nullptr)
            target->transform().SetLocalScale(rest);
        pop.running = false;
    }
}

void CoinsValueAnimations::Update() {
    ds::Text* t = valueText.get();
    StepPop(textPop, t ? &t->gameObject() : nullptr, textDefaultScale, textPoppingStrength,
            textPoppingDuration);
    StepPop(iconPop, icon.get(), iconDefaultScale, iconPoppingStrength, iconPoppingDuration);
}

// Pops advance only in Update, so one cut off here would stay enlarged, and its running flag would
// block the next pop.
void CoinsValueAnimations::OnDisable() {
    if (ds::Text* t = valueText.get())
        t->transform().SetLocalScale(textDefaultScale);
    if (ds::GameObject* i = icon.get())
        i->transform().SetLocalScale(iconDefaultScale);
    textPop.running = false;
    iconPop.running = false;
}

void CoinsValueAnimations::OnDestroy() {
    // The handlers capture this, so they are released before the display goes.
    landingHandlers.clear();
    countingHandlers.clear();
    startEmitting.Reset();
}

}  // namespace game
