#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class Material;
class MeshRenderer;
}  // namespace ds

namespace game {

// Draws the flat canvas in one pass: the outline sprite is not drawn itself; each frame its
// picture and colour go to the paint plane's material ("_OutlineTex", "_OutlineColor"), which
// puts the paint over the outline. A hidden sprite (3D levels) leaves only the paint.
class CanvasOutlineLink : public ds::Component {
public:
    // The outline sprite, whose picture and colour the level sets.
    ds::Ref<ds::MeshRenderer> outline;
    // The paint plane's one-pass material (not owned).
    ds::Material* paint = nullptr;

protected:
    void LateUpdate() override;
};

}  // namespace game
