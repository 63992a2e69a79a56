#pragma once

#include "engine/Core/EngineSystem.h"
#include "engine/Core/Ref.h"
#include "engine/UI/PointerHandler.h"

#include <glm/vec2.hpp>

namespace ds {

class Component;
class GameObject;

// Routes the pointer to the interface once a frame: down and up to the widget pressed, a click
// when the release lands on the same widget, drags past a small threshold to the nearest drag
// handler (which cancels the click). Also answers whether the pointer is over the interface.
class EventSystem : public EngineSystem {
public:
    // Movement in pixels before a press turns into a drag.
    float dragThreshold = 10.0f;

    EventSystem();
    ~EventSystem() override;

    void BeginFrame() override;

    // Whether the pointer is over a widget that catches it (false over the 3D scene).
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(glm::vec2 screen);
    static EventSystem* Current();

    enum class Kind { Press, Click, Drag };
    // The nearest component at or above `object` that takes this kind of event.
    static Component* FindHandler(GameObject* object, Kind kind);

private:
    static PointerHandler* AsHandler(Component* c);

    Ref<Component> pressTarget;
    Ref<Component> clickTarget;
    Ref<Component> dragTarget;
    PointerEventData data;
    glm::vec2 lastPosition{0.0f};
    bool eligibleForClick = false;
};

}  // namespace ds
