#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Render/ModelRenderer.h"

namespace ds {
class Mesh;
}

namespace game {

// The parts of one can skin while it is being built: a mesh per named material.
class SkinParts {
public:
    // The mesh of the part with that material name, created with the colour on first use.
    // Glass parts blend and are drawn after the opaque ones.
    ds::Mesh& Part(const std::string& name, glm::vec3 colour, bool glass = false);
    // The paint the skin shows before a level tints it.
    ds::Mesh& Paint();
    // A wire from the skin's top at height y up to the rope's hook point, with a small eye.
    void Hook(float y);
    // A wire bail over the opening: ears at ±span and height y0, top at the hook point.
    void Bail(float span, float y0, glm::vec3 colour, float turn = 0.0f);
    // A run of paint down the outside from a point on the surface, bulging out along `out`.
    void Drip(glm::vec3 from, glm::vec3 out, float length);

    // Finished parts, each mesh wound to its normals.
    std::vector<ds::ModelPart> Take();

    // The height the rope meets the skin, in the can's space.
    static constexpr float kHookY = 0.6f;
    // The colour of the paint part before a level tints it.
    glm::vec3 paintColour{0.95f, 0.45f, 0.55f};

private:
    std::vector<ds::ModelPart> parts;
};

}  // namespace game
