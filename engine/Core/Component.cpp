#include "engine/Core/Component.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

namespace ds {

Transform& Component::transform() const {
    return owner->transform();
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value)
        return;
    isEnabled = value;
    Refresh();
}

bool Component::IsActiveAndEnabled() const {
    return live && !destroyed;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Routine not started: '{}' is inactive", owner->name());
        return {};
    }
    return Engine::Instance().Routines().Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
    Engine::Instance().Routines().StopAll(this);
}

void Component::Refresh() {
    if (destroyed || Engine::Instance().IsAwaitingWake(*owner))
        return;
    const bool active = owner->activeInHierarchy();
    if (!awoken && active) {
        awoken = true;
        Awake();
    }
    const bool shouldBeLive = awoken && isEnabled && !destroyed && owner->activeInHierarchy();
    if (shouldBeLive && !live) {
        live = true;
        Engine::Instance().Register(*this);
        OnEnable();
    } else if (!shouldBeLive && live) {
        live = false;
        Engine::Instance().Unregister(*this);
        StopAllRoutines();
        OnDisable();
    }
}

void Component::RunDestroy() {
    if (live) {
        live = false;
        Engine::Instance().Unregister(*this);
        StopAllRoutines();
        OnDisable();
    }
    if (awoken) {
        awoken = false;
        OnDestroy();
    }
    destroyed = true;
}

}  // namespace ds
