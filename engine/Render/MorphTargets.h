#pragma once

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace ds {

class Mesh;

// Named shape keys of a mesh: per-vertex offsets from its rest shape, each blended in by a
// weight on the 0..100 scale. Apply writes the blended shape into the mesh and recomputes its
// normals from the faces.
class MorphTargets {
public:
    // Remembers the mesh's current positions as the rest shape.
    explicit MorphTargets(const Mesh& rest);

    // Adds a key with one offset per vertex (missing offsets count as zero); returns its index.
    int Add(std::string name, std::vector<glm::vec3> offsets);
    // The key's index, or -1.
    int IndexOf(std::string_view name) const;
    std::size_t Count() const { return shapes.size(); }
    const std::string& Name(int index) const { return shapes[index].name; }
    float Weight(int index) const { return shapes[index].weight; }
    void SetWeight(int index, float weight);

    // The rest shape plus every key's offsets times weight / 100.
    void Apply(Mesh& mesh) const;

private:
    struct Shape {
        std::string name;
        std::vector<glm::vec3> offsets;
        float weight = 0.0f;
    };
    std::vector<glm::vec3> restPositions;
    std::vector<Shape> shapes;
};

}  // namespace ds
