#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include <functional>
#include <memory>

namespace ds {
struct Image;
}

namespace game {

// The level-complete dialog as the HUD drives it: an artwork view with a painting, a
// tap-to-continue action and a fading picture (hidden while a 3D model stands in).
class LevelCompleteDialog {
public:
    virtual ~LevelCompleteDialog() = default;
    virtual void SetArtworkImage(std::shared_ptr<const ds::Image> image) = 0;
    virtual void SetTapToContinueAction(std::function<void()> action) = 0;
    virtual void SetImageAlpha(float alpha) = 0;
    virtual void Show(bool animate) = 0;
    virtual void Hide() = 0;
};

// Puts an artwork view component (any with SetArtworkImage, TapToContinueAction,
// SetImageAlpha, Show and Hide) behind the dialog interface; add it next to the view.
template <typename ArtworkView>
class ArtworkDialogAdapter : public ds::Component, public LevelCompleteDialog {
public:
    ds::Ref<ArtworkView> view;

    void SetArtworkImage(std::shared_ptr<const ds::Image> image) override {
        if (view)
            view->SetArtworkImage(std::move(image));
    }
    void SetTapToContinueAction(std::function<void()> action) override {
        if (view)
            view->TapToContinueAction = std::move(action);
    }
    void SetImageAlpha(float alpha) override {
        if (view)
            view->SetImageAlpha(alpha);
    }
    void Show(bool animate) override {
        if (view)
            view->Show(animate);
    }
    void Hide() override {
        if (view)
            view->Hide();
    }
};

}  // namespace game
