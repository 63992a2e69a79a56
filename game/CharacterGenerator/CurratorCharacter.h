#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class Animator;
class Texture;
}  // namespace ds

namespace game {

// The figure beside the painting: presents it while isShowingPainting is set, idles otherwise
// (the idle plays three times as fast).
class CurratorCharacter : public ds::Component {
public:
    bool isShowingPainting = false;
    ds::Ref<ds::Animator> animator;

    // Bound in the scene; the picture itself is not used.
    void ShowPainting(const ds::Texture* texture);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
