#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Projector.h"

namespace ds {
class GameObject;
class Texture;
}  // namespace ds

namespace game {

// Throws the canvas texture onto the shown 3D model; its projector looks along the object's
// forward axis.
class ProjectorScript : public ds::Component {
public:
    ds::Projector projector;
    // When set, the projector's orthographic size follows this object's local x scale.
    ds::Ref<ds::GameObject> OptionalParentScale;

    void SetProjectorTexture(ds::Texture* texture);
    // The projector placed at its object's pose.
    const ds::Projector& Synced();

protected:
    void Start() override;
};

}  // namespace game
