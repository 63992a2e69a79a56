#pragma once

#include "engine/Core/Component.h"

namespace game {

// Reports, when its object starts, whether the app was started from an NFT link.
class DeepLinkScript : public ds::Component {
protected:
    void Start() override;
};

}  // namespace game
