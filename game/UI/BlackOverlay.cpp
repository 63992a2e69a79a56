/*
 * Fades a stretched image between clear and black through two animator triggers, each wired in
 * Create to a tween. ShowOverlay stores the callback and fires "show"; when that tween completes,
 * OnFullBlack runs the callback. HideOverlay fires "hide". The image blocks taps from the start of
 * the fade-in to the end of the fade-out.
 */
#include "game/UI/BlackOverlay.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Animator.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"

namespace game {

namespace {

ds::TweenHandle FadeImage(ds::UIImage& image, float alpha) {
    // The tween's lambdas hold a Ref and check it, so a destroyed image is neither read nor
    // written; the getter then returns a default colour.
    ds::Ref<ds::UIImage> ref(&image);
    return ds::Tweens::Fade([ref] { return ref ? ref->color : ds::Color{}; },
                            [ref](const ds::Color& c) {
                                if (ref)
                                    ref->color = c;
                            },
                            alpha, BlackOverlay::kFadeSeconds)
        .SetEase(ds::Ease::InOutSine)
        .SetUpdate(ds::TweenClock::Real)
        .SetLink(image);
}

}  // namespace

BlackOverlay& BlackOverlay::Create(ds::GameObject& parent) {
    ds::Engine::ConstructionScope scope(ds::Engine::Instance());
    ds::RectTransform& rect = ds::UIFactory::CreateStretched(parent, "BlackOverlay");
    ds::GameObject& object = rect.gameObject();
    ds::UIImage& image = object.AddComponent<ds::UIImage>();
    image.color = ds::Color{0.0f, 0.0f, 0.0f, 0.0f};
    image.raycastTarget = false;
    ds::Animator& animator = object.AddComponent<ds::Animator>();
    BlackOverlay& overlay = object.AddComponent<BlackOverlay>();
    overlay.animator = &animator;
    overlay.blackImage = &image;

    ds::Ref<BlackOverlay> self(&overlay);
    animator.OnTrigger("show", [self] {
        if (!self || !self->blackImage)
            return;
        ds::UIImage& black = *self->blackImage;
        black.raycastTarget = true;  // nothing below takes taps during the change
        FadeImage(black, 1.0f).OnComplete([self] {
            if (self)
                self->OnFullBlack();
        });
    });
    animator.OnTrigger("hide", [self] {
        if (!self || !self->blackImage)
            return;
        ds::Ref<ds::UIImage> black(self->blackImage.get());
        // Taps are let through only once the image is clear, 0.35 seconds after the trigger.
        FadeImage(*black, 0.0f).OnComplete([black] {
            if (black)
                black->raycastTarget = false;
        });
    });
    return overlay;
}

void BlackOverlay::ShowOverlay(std::function<void()> callback) {
    // Stored before the trigger, so the new callback is in place whenever black is reached; it
    // replaces the last one and is kept after running.
    onFullBlack = std::move(callback);
    if (animator)
        animator->SetTrigger("show");
}

void BlackOverlay::HideOverlay() {
    if (animator)
        animator->SetTrigger("hide");
}

void BlackOverlay::OnFullBlack() {
    if (onFullBlack)
        onFullBlack();
}

}  // namespace game
