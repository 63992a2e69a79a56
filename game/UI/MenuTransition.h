#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class CanvasGroup;
}

namespace game {

// Fades its panel in over `duration` seconds each time it is shown.
class MenuTransition : public ds::Component {
public:
    float duration = 0.15f;
    ds::Ref<ds::CanvasGroup> canvasGroup;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ds::Routine FadeIn();
    ds::RoutineHandle transitionRoutine;
};

}  // namespace game
