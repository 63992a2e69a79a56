#pragma once

#include <glm/mat4x4.hpp>

#include <memory>
#include <span>
#include <vector>

namespace ds {

class GameObject;
class Material;
class Mesh;

// Merges meshes that never move against each other into one mesh per look, so a set of
// static props costs a draw call per look instead of one per piece. Pieces whose materials
// differ only in colour share a look: the merged mesh carries each piece's colour in its
// vertices and draws with the vertex-colour form of the shader.
class StaticBatch {
public:
    // A mesh drawn with a material at a pose in the merged mesh's space, on a layer.
    struct Item {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        glm::mat4 pose{1.0f};
        int layer = 0;
    };

    // Whether the material can draw inside a merged mesh: a built-in lit or unlit shader
    // (the vertex-colour forms included) and opaque.
    static bool CanMerge(const Material& material);

    // One item per look holding every mergeable item of that look (pose identity), in the
    // order the looks first appear, followed by the items that cannot merge, unchanged. A
    // look with a single item keeps it as it is.
    static std::vector<Item> Group(std::span<const Item> items);

    // Replaces the enabled renderers of the active objects under `root` (itself included)
    // whose materials can merge by one renderer per look, each on a new child "StaticBatch"
    // of `root`; the objects stay, without their renderers. Returns how many it replaced.
    // The pieces under each object of `apart` merge among themselves only, so a part of the
    // set that the camera often does not see is left out of a frame as a whole.
    static int Merge(GameObject& root, std::span<GameObject* const> apart = {});
};

}  // namespace ds
