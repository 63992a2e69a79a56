#pragma once

#include "engine/Core/Component.h"

namespace game {

// Switches multi-touch off for the application, so only one finger steers.
class DisableMultitouch : public ds::Component {
protected:
    void Start() override;
};

}  // namespace game
