#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class SkinnedMeshRenderer;
}

namespace game {

// Sets a face's expression: at first activation a warm smile with soft, open eyes.
class BlendShapes : public ds::Component {
public:
    ds::Ref<ds::SkinnedMeshRenderer> skinnedMeshRenderer;

    // Sets the shape key's weight (0..100); a key the face lacks changes nothing.
    void ChangeFacialStructure(const std::string& key, float val);

protected:
    void Start() override;
};

}  // namespace game
