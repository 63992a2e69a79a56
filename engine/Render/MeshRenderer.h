#pragma once

#include "engine/Core/Component.h"

#include <memory>
#include <vector>

namespace ds {

class Material;
class Mesh;
class ScreenCache;

// Draws a mesh with a material at its object's transform, on its object's layer.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    // Draws through this cache (not owned) when set; see ScreenCache.
    ScreenCache* screenCache = nullptr;

    // Enabled renderers in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ds
