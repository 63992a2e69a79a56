#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class Animator;
class GameObject;
class UIImage;
}  // namespace ds

namespace game {

// One colour layer of the classic chooser's bucket picture: the layer and its top face, each
// with a shading overlay. While its animator's bool "flashing" is set, a soft white glow
// pulses over it to show which layer the next colour goes to.
class BucketColumn : public ds::Component {
public:
    ds::Ref<ds::UIImage> fill, fillOverlay, fillTop, fillTopOverlay;
    // Has the bool "flashing"; may be absent.
    ds::Ref<ds::Animator> animator;

    // A layer `size` reference units (width × height of its side) at `position` of parent.
    static BucketColumn& Create(ds::GameObject& parent, const std::string& name, glm::vec2 size,
                                glm::vec2 position);

    // White: no overlays, white faces; black: no overlays, dark grey faces; any other colour:
    // tinted faces and overlays. The overlays take the colour's RGB with their own alpha.
    void SetColor(ds::Color color);
    void SetFlashing(bool flashing);
    bool IsFlashing() const;

protected:
    void Update() override;

private:
    ds::Ref<ds::UIImage> glow;
    bool flashing = false;
    double flashTime = 0.0;
};

}  // namespace game
