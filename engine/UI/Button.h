#pragma once

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/PointerHandler.h"

namespace ds {

class Graphic;

// A clickable widget: click listeners, an interactable switch and a pressed look (a tint of its
// target graphic while held, a faded one while not interactable).
class Button : public Component, public PointerHandler {
public:
    Event<> onClick;
    // Raised after any button's own click listeners, for what every button does alike (the
    // game's click sound).
    static inline Event<Button&> OnAnyClick;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic that shows the look; the object's own graphic when null.
    Graphic* targetGraphic = nullptr;

    bool interactable() const { return isInteractable; }
    void SetInteractable(bool value);
    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    bool TakesPress() const override { return true; }
    bool TakesClick() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ApplyLook();
    bool isInteractable = true;
    bool pressed = false;
};

}  // namespace ds
