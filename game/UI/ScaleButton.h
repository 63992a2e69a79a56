#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/PointerHandler.h"

#include <glm/vec3.hpp>

namespace game {

// Press feedback by scale: the widget grows while held and hands the press on to the nearest
// handler above it, so an enclosing button or list still sees it.
class ScaleButton : public ds::Component, public ds::PointerHandler {
public:
    ds::Event<ds::Component&> PointerDown;
    ds::Event<ds::Component&> PointerUp;
    float pressScale = 1.1f;
    glm::vec3 defaultScale{0.0f};

    bool TakesPress() const override { return true; }
    void OnPointerDown(const ds::PointerEventData& data) override;
    void OnPointerUp(const ds::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // The nearest press handler on an object above this one, or null.
    ds::PointerHandler* ParentPressHandler() const;
};

}  // namespace game
