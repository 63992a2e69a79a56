/*
 * Start gives five shape keys their opening weights through ChangeFacialStructure, which does
 * nothing while no renderer is set, so the reference must be filled in before then.
 */
#include "game/CharacterGenerator/BlendShapes.h"

#include "engine/Render/SkinnedMeshRenderer.h"

namespace game {

void BlendShapes::Start() {
    ChangeFacialStructure("Key_Smile", 100);
    ChangeFacialStructure("Key_O", 0);
    ChangeFacialStructure("Key_^^", 20);
    ChangeFacialStructure("Key_Brow_Thickness", 20);
    ChangeFacialStructure("Key_Eyes_Size", 70);
}

void BlendShapes::ChangeFacialStructure(const std::string& key, float val) {
    if (ds::SkinnedMeshRenderer* face = skinnedMeshRenderer.get())
        face->SetBlendShapeWeight(key, val);
}

}  // namespace game
