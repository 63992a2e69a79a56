#pragma once

#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace ds {

class GameObject;
class Transform;

// A piece of behaviour on a game object. The engine calls, in order: Awake (once, when the
// object is first active), OnEnable, Start (once, before the first Update), then each frame
// FixedUpdate (per fixed step), Update and LateUpdate; OnDisable when disabled or deactivated,
// OnDestroy once at the end of the frame it was destroyed in.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *ownerObject; }
    Transform& transform() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return markedDestroyed; }
    // Expires when the component is freed; see Ref<T>.
    std::weak_ptr<const bool> Alive() const { return aliveToken.Watch(); }

    // Starts a routine owned by this component; it stops when the component is disabled or
    // destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    // Brings the callbacks in line with whether the component should now be live.
    void Refresh();
    void RunDestroy();

    GameObject* ownerObject = nullptr;
    AliveToken aliveToken;
    bool isEnabled = true;
    bool hasAwoken = false;
    bool isLive = false;  // OnEnable ran without a matching OnDisable
    bool hasStarted = false;
    bool markedDestroyed = false;
};

}  // namespace ds
