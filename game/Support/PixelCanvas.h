#pragma once

#include "engine/Core/Component.h"

namespace game {

// Keeps the canvas on its object at one unit per screen pixel, for widgets sized by values
// the services report in pixels (the banner backdrop).
class PixelCanvas : public ds::Component {
protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace game
