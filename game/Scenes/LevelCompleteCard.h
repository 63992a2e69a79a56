#pragma once

#include <functional>
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/UI/LevelCompleteDialog.h"

namespace ds {
class GameObject;
class Texture;
class UIImage;
}  // namespace ds

namespace game {

// The level-complete dialog's content in the game scene: the framed painting on a card with
// "Tap to continue"; a tap anywhere on the dialog runs the completion once.
class LevelCompleteCard : public ds::Component, public LevelCompleteDialog {
public:
    ds::Ref<ds::UIImage> artworkImage;
    ds::Ref<ds::GameObject> card;
    std::vector<ds::Subscription> subscriptions;

    void SetArtworkImage(std::shared_ptr<const ds::Image> image) override;
    void SetTapToContinueAction(std::function<void()> action) override;
    void SetImageAlpha(float alpha) override;
    void Show(bool animate) override;
    void Hide() override;

    // The tap (also the autoplay's).
    void TapToContinue();
    bool WaitsForTap() const { return gameObject().activeSelf() && static_cast<bool>(tapAction); }

    // Fills the dialog's holder object.
    static void Build(ds::GameObject& holder);

private:
    std::function<void()> tapAction;
    std::shared_ptr<ds::Texture> texture;
};

}  // namespace game
