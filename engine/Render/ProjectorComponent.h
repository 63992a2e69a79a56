#pragma once

#include "engine/Core/Component.h"
#include "engine/Render/Projector.h"

#include <vector>

namespace ds {

// A projector placed by its object's transform.
class ProjectorComponent : public Component {
public:
    Projector projector;

    const Projector& Synced();
    static const std::vector<ProjectorComponent*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ds
