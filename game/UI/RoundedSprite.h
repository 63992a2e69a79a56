#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Platform/Image.h"
#include "engine/UI/UIDrawList.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace ds {
class Texture;
class UIImage;
}  // namespace ds

namespace game {

// Procedural interface pictures: white shapes with soft edges, tinted by the image colour.
class ProceduralSprites {
public:
    // A rounded rectangle of w × h pixels with corner radius r.
    static ds::Image RoundedRect(int w, int h, int r);
    // A filled disc.
    static ds::Image Circle(int size);
    // Two right-pointing triangles (fast-forward).
    static ds::Image FastForwardIcon(int size);
    // One right-pointing triangle (play).
    static ds::Image PlayIcon(int size);
    // Two upright bars (pause).
    static ds::Image PauseIcon(int size);
    // A thick arrow pointing down.
    static ds::Image ArrowDown(int size);
    // A diagonal cross.
    static ds::Image Cross(int size);

    // A sprite of the picture named key, made once per graphics context on the render
    // system's atlas (or a texture of its own when too large); without the render system the
    // picture is made each time (and without a GL context has no texture).
    static ds::Sprite Sprite(const std::string& key, const std::function<ds::Image()>& make);
};

// Gives its image a procedural sprite as soon as a GL context exists; until then the image
// draws as a plain colour.
class LazySprite : public ds::Component {
public:
    std::string key;
    std::function<ds::Image()> make;
    glm::vec2 pixelSize{0.0f};

    // A rounded-rectangle background for a widget of `size` reference units.
    static LazySprite& Rounded(ds::UIImage& image, glm::vec2 size, float radius);
    static LazySprite& Icon(ds::UIImage& image, const std::string& name,
                            std::function<ds::Image()> make);

protected:
    void Start() override { TryApply(); }
    void LateUpdate() override { TryApply(); }

private:
    void TryApply();
    bool applied = false;
};

}  // namespace game
