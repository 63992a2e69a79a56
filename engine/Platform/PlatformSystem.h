#pragma once

#include "engine/Core/EngineSystem.h"

namespace ds {

// The platform's per-frame duties: delivering due notifications while the game runs.
class PlatformSystem : public EngineSystem {
public:
    void EndFrame() override;
};

}  // namespace ds
