/*
 * Polls the mouse once a frame and turns its state into press, click and drag calls on widget
 * components. A press picks three targets, one for each kind of event, and they stay fixed until
 * the release, wherever the pointer goes. A click needs the release to find the same component
 * again and no drag to have begun; the release then clears all targets.
 */
#include "engine/UI/EventSystem.h"

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/UI/Canvas.h"

#include <glm/geometric.hpp>

namespace ds {

namespace {
EventSystem* gCurrent = nullptr;
}

EventSystem::EventSystem() {
    gCurrent = this;
}
EventSystem::~EventSystem() {
    // A newer system may have taken over as current; destroying an older one must not clear it.
    if (gCurrent == this)
        gCurrent = nullptr;
}

EventSystem* EventSystem::Current() {
    return gCurrent;
}

PointerHandler* EventSystem::AsHandler(Component* c) {
    return dynamic_cast<PointerHandler*>(c);
}

bool EventSystem::IsPointerOverUI() {
    return IsPointerOverUI(Input::MousePosition());
}

bool EventSystem::IsPointerOverUI(glm::vec2 screen) {
    return Canvas::RaycastAll(screen) != nullptr;
}

// Each kind is searched for separately, so a button inside a draggable list can take the press and
// click while the list above takes the drag. Within one object the first matching component wins,
// and a null object gives null.
Component* EventSystem::FindHandler(GameObject* object, Kind kind) {
    for (GameObject* o = object; o; o = o->parent()) {
        for (Component* c : o->GetComponents<Component>()) {
            PointerHandler* h = AsHandler(c);
            if (!h || !c->IsActiveAndEnabled())
                continue;
            const bool takes = kind == Kind::Press   ? h->TakesPress()
                               : kind == Kind::Click ? h->TakesClick()
                                                     : h->TakesDrag();
            if (takes)
                return c;
        }
    }
    return nullptr;
}

void EventSystem::BeginFrame() {
    // Layout comes first so that the raycasts below test this frame's rectangles.
    for (Canvas* canvas : Canvas::All()) canvas->Rebuild();
    const glm::vec2 pos = Input::MousePosition();
    data.position = pos;
    data.delta = pos - lastPosition;
    lastPosition = pos;

    if (Input::GetMouseButtonDown()) {
        GameObject* hit = Canvas::RaycastAll(pos);
        data.pressPosition = pos;
        // The jump from the pointer's last position to the press is not reported as movement.
        data.delta = glm::vec2(0.0f);
        data.dragging = false;
        pressTarget = FindHandler(hit, Kind::Press);
        clickTarget = FindHandler(hit, Kind::Click);
        dragTarget = FindHandler(hit, Kind::Drag);
        eligibleForClick = clickTarget.get() != nullptr;
        if (Component* c = pressTarget.get())
            AsHandler(c)->OnPointerDown(data);
    }

    // The distance is measured from the press point, not from the last frame, so slow movement
    // adds up. At the default threshold exactly 10 pixels is still a press.
    if (Input::GetMouseButton() && !data.dragging && dragTarget &&
        glm::distance(pos, data.pressPosition) > dragThreshold) {
        data.dragging = true;
        eligibleForClick = false;
        // A separate press target is released as the drag starts and then forgotten, so it gets no
        // second OnPointerUp at the release. If one component takes both, it stays pressed until
        // the button goes up.
        if (Component* c = pressTarget.get(); c && c != dragTarget.get()) {
            AsHandler(c)->OnPointerUp(data);
            pressTarget = nullptr;
        }
        AsHandler(dragTarget.get())->OnBeginDrag(data);
    }
    if (data.dragging && Input::GetMouseButton()) {
        if (Component* c = dragTarget.get())
            AsHandler(c)->OnDrag(data);
    }

    // The order at release is up, click, end of drag.
    if (Input::GetMouseButtonUp()) {
        if (Component* c = pressTarget.get())
            AsHandler(c)->OnPointerUp(data);
        if (eligibleForClick) {
            Component* releasedOn = FindHandler(Canvas::RaycastAll(pos), Kind::Click);
            if (Component* c = clickTarget.get(); c && c == releasedOn) {
                AsHandler(c)->OnPointerClick(data);
            }
        }
        if (data.dragging) {
            if (Component* c = dragTarget.get())
                AsHandler(c)->OnEndDrag(data);
        }
        data.dragging = false;
        eligibleForClick = false;
        pressTarget = clickTarget = dragTarget = nullptr;
    }
}

}  // namespace ds
