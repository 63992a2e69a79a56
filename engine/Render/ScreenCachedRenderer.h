#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include <memory>
#include <string>

namespace ds {

class MeshRenderer;
class ScreenCache;

// Draws its object's mesh renderer through a screen cache of its own (see ScreenCache): for
// a costly material on a mesh that stays put on screen, such as a floor.
class ScreenCachedRenderer : public Component {
public:
    ScreenCachedRenderer();
    ~ScreenCachedRenderer() override;

    // The vertex stage of the renderer's shader (set before start).
    std::string vertexSource;

    // Benchmarks only: off leaves renderers that start later drawing directly, to compare.
    static void SetEnabled(bool enabled);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Ref<MeshRenderer> renderer_;
    std::unique_ptr<ScreenCache> cache_;
};

}  // namespace ds
