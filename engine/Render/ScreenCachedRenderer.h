#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include <memory>
#include <string>

namespace ds {

class MeshRenderer;
class Renderer;
class ScreenCache;

// Draws its object's mesh renderer through a screen cache of its own (see ScreenCache): for
// a costly material on a mesh that stays put on screen, such as a floor.
class ScreenCachedRenderer : public Component {
public:
    ScreenCachedRenderer();
    ~ScreenCachedRenderer() override;

    // The vertex stage of the renderer's shader (set before start).
    std::string vertexSource;
    // When set, the cache is kept under this name when the object goes, and the next renderer
    // of the name and vertex stage starts from its picture (a floor across scene loads).
    std::string keptAs;

    // Benchmarks only: off leaves renderers that start later drawing directly, to compare.
    static void SetEnabled(bool enabled);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Ref<MeshRenderer> renderer_;
    std::unique_ptr<ScreenCache> cache_;
    // The renderer the cache was made with, which may keep it when the object goes.
    const Renderer* owner_ = nullptr;
};

}  // namespace ds
