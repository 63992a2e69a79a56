#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/PointerHandler.h"

namespace ds {

// Raises events for pointer down, up and click on its widget, for screens that listen to the
// raw pointer (hold-to-preview, tap anywhere to continue).
class PointerListener : public Component, public PointerHandler {
public:
    Event<const PointerEventData&> onDown;
    Event<const PointerEventData&> onUp;
    Event<const PointerEventData&> onClick;

    bool TakesPress() const override { return true; }
    bool TakesClick() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override { onDown.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onUp.Invoke(e); }
    void OnPointerClick(const PointerEventData& e) override { onClick.Invoke(e); }
};

}  // namespace ds
