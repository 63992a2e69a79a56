/*
 * Keeps a component's callbacks in step with its enabled flag, its object's activity and its
 * destruction. Refresh compares the wanted state with isLive and acts only on a difference, while
 * RunDestroy takes the component down for good. isLive also goes with registration in the engine
 * and decides whether routines may start.
 */
#include "engine/Core/Component.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/HierarchyClock.h"
#include "engine/Core/Log.h"

namespace ds {

Transform& Component::transform() const {
    return ownerObject->transform();
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value)
        return;
    isEnabled = value;
    Refresh();
}

bool Component::IsActiveAndEnabled() const {
    return isLive && !markedDestroyed;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Routine not hasStarted: '{}' is inactive", ownerObject->name());
        return {};
    }
    return Engine::Instance().Routines().Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
    Engine::Instance().Routines().StopAll(this);
}

void Component::Refresh() {
    if (markedDestroyed || Engine::Instance().IsAwaitingWake(*ownerObject))
        return;
    const bool active = ownerObject->activeInHierarchy();
    if (!hasAwoken && active) {
        hasAwoken = true;
        Awake();
    }
    // Activity is read again because Awake may have disabled the component or deactivated its
    // object.
    const bool shouldBeLive =
        hasAwoken && isEnabled && !markedDestroyed && ownerObject->activeInHierarchy();
    if (shouldBeLive && !isLive) {
        // Set before OnEnable, so a nested Refresh does not enable twice and OnEnable can already
        // start routines.
        isLive = true;
        Engine::Instance().Register(*this);
        OnEnable();
    } else if (!shouldBeLive && isLive) {
        isLive = false;
        Engine::Instance().Unregister(*this);
        StopAllRoutines();
        OnDisable();
    }
}

void Component::RunDestroy() {
    if (isLive) {
        isLive = false;
        Engine::Instance().Unregister(*this);
        StopAllRoutines();
        OnDisable();
    }
    // OnDestroy is paired with Awake: a component that never woke gets neither.
    if (hasAwoken) {
        hasAwoken = false;
        OnDestroy();
    }
    markedDestroyed = true;
    HierarchyClock::Tick();
}

}  // namespace ds
