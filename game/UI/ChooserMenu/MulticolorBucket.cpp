/*
 * Builds a tappable bucket and runs it from locked to chosen. Create makes the child objects and
 * stores references to them, but the buttons have no handlers until SetBucket supplies the owner.
 * From then on a tap goes to ShowRV while the try button is offered, and otherwise to
 * OnBucketChosen. A rewarded video leads through UnlockBucket into OnBucketChosen, which tells the
 * owner to rebuild its palettes. The lock and try flags steer this path, so they must change
 * together with the handlers.
 */
#include "game/UI/ChooserMenu/MulticolorBucket.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/ChooserMenu/ChooserArt.h"
#include "game/UI/ChooserMenu/PickerOwner.h"
#include "game/UI/ChooserMenu/PickerVideo.h"
#include "game/UI/HudStyle.h"
#include "game/UI/MetaArt.h"
#include "game/UI/MetaWidgets.h"
#include "game/UI/RoundedSprite.h"

namespace game {

MulticolorBucket& MulticolorBucket::Create(ds::GameObject& parent, const std::string& name,
                                           int holes, float size) {
    ds::GameObject& object =
        ds::UIFactory::CreateRect(parent, name, {0.5f, 0.5f}, {size, size}).gameObject();
    auto& bucket = object.AddComponent<MulticolorBucket>();
    bucket.numberOfHoles = holes;
    // The ring is 12 percent larger than the picture: at size 100 it is 112 across and shows 6
    // units on each side.
    ds::UIImage& frame = ds::UIFactory::CreateImage(object, "Selected", {0.5f, 0.5f},
                                                    {size * 1.12f, size * 1.12f}, HudStyle::Sun());
    frame.raycastTarget = false;
    LazySprite::Icon(frame, "chooser:ring", [] { return ChooserArt::Ring(160, 0.09f); });
    frame.gameObject().SetActive(false);
    ds::UIImage& image = ds::UIFactory::CreateImage(object, "BucketImage", {0.5f, 0.5f},
                                                    {size, size}, {0.85f, 0.87f, 0.92f, 1.0f});
    ds::Button& main = image.gameObject().AddComponent<ds::Button>();
    image.gameObject().AddComponent<ButtonSoundPlayer>();
    ds::Text& count = ds::UIFactory::CreateText(
        image.gameObject(), "Count", std::to_string(holes), size * 0.26f, {1.0f, 1.0f},
        {size * 0.34f, size * 0.3f}, HudStyle::Ink(), {-size * 0.1f, -size * 0.12f});
    count.bold = true;
    ds::UIImage& lock = PickerVideo::Padlock(image.gameObject(), size * 0.45f);
    ds::Button& tryButton = PickerVideo::TryButton(object, size);
    bucket.imageSelected = &frame.gameObject();
    bucket.bucketImage = &image;
    bucket.lockObject = &lock.gameObject();
    bucket.mainButton = &main;
    bucket.tryButton = &tryButton;
    return bucket;
}

void MulticolorBucket::SetBucket(PickerOwner& owner, const ds::Sprite* bucketSprite, bool locked,
                                 bool tryButtonShown) {
    chooserUI = &owner;
    isLocked = locked;
    showTryButton = tryButtonShown;
    // With a sprite the tint becomes white, replacing the grey placeholder tint from Create;
    // without one the placeholder stays as it was.
    if (ds::UIImage* image = bucketImage.get(); image && bucketSprite) {
        image->sprite = *bucketSprite;
        image->color = ds::Color::White();
    }
    if (ds::GameObject* lock = lockObject.get())
        lock->SetActive(false);
    if (ds::Button* t = tryButton.get())
        t->gameObject().SetActive(tryButtonShown);
    // Earlier handlers go first, so that setting the bucket up again does not make one tap act
    // twice.
    clicks.clear();
    if (ds::Button* main = mainButton.get()) {
        main->SetInteractable(true);
        // The flag is read at the time of the tap, not when the handler is made.
        clicks.push_back(main->onClick.Subscribe([this] {
            if (showTryButton)
                ShowRV();
            else
                OnBucketChosen();
        }));
    }
    if (ds::Button* t = tryButton.get())
        clicks.push_back(t->onClick.Subscribe([this] { ShowRV(); }));
    if (tryButtonShown)
        PickerVideo::LogImpression(
            owner.PickerServices(),
            PickerVideo::HolesAward(numberOfHoles, owner.LastCompletedMissionId()));
}

void MulticolorBucket::SetSelected(bool selected) {
    if (ds::GameObject* frame = imageSelected.get())
        frame->SetActive(selected);
}

void MulticolorBucket::OnBucketChosen() {
    if (isLocked || chooserUI == nullptr)
        return;
    // No bucket has -1 holes, so the owner is asked to select none and this bucket then lights its
    // own ring.
    chooserUI->UnselectAllBuckets(-1);
    SetSelected(true);
    chooserUI->UpdateMulticolorPickerList(numberOfHoles);
}

// Must run before OnBucketChosen after a reward, because that method returns early while isLocked
// is set.
void MulticolorBucket::UnlockBucket() {
    if (ds::GameObject* lock = lockObject.get())
        lock->SetActive(false);
    if (ds::Button* t = tryButton.get())
        t->gameObject().SetActive(false);
    isLocked = false;
    showTryButton = false;
    clicks.clear();
    if (ds::Button* main = mainButton.get()) {
        clicks.push_back(main->onClick.Subscribe([this] { OnBucketChosen(); }));
        // PickerVideo::Offer disables this button before the video and leaves it disabled after a
        // paid one, so it has to be enabled here.
        main->SetInteractable(true);
        if (auto* sound = main->gameObject().GetComponent<ButtonSoundPlayer>())
            sound->ResetListener();
    }
    const bool known = numberOfHoles == 2 || numberOfHoles == 3 || numberOfHoles == 4 ||
                       numberOfHoles == 5 || numberOfHoles == 6 || numberOfHoles == 8;
    // The bucket is already unlocked at this point; an unlisted count such as 7 just keeps its old
    // picture.
    if (!known) {
        ds::Log::Error("Number of holes is not right");
        return;
    }
    const ds::Sprite* sprite = chooserUI ? chooserUI->BucketSprite(numberOfHoles) : nullptr;
    if (ds::UIImage* image = bucketImage.get(); image && sprite)
        image->sprite = *sprite;
}

void MulticolorBucket::ShowRV() {
    if (chooserUI == nullptr)
        return;
    const PickerAward award =
        PickerVideo::HolesAward(numberOfHoles, chooserUI->LastCompletedMissionId());
    // One click event is sent per unlock: a retry after a declined or unavailable video logs
    // nothing more until a reward resets the flag.
    if (!didSendClickEvent) {
        didSendClickEvent = true;
        PickerVideo::LogClicked(chooserUI->PickerServices(), award);
    }
    // The main button is passed even when the try button was tapped, so it is the one disabled
    // during the video. The callback holds a Ref instead of this, so a bucket destroyed in the
    // meantime is skipped.
    PickerVideo::Offer(*chooserUI, mainButton.get(), award,
                       [alive = ds::Ref<MulticolorBucket>(this)] {
                           if (MulticolorBucket* self = alive.get()) {
                               self->UnlockBucket();
                               self->OnBucketChosen();
                               self->didSendClickEvent = false;
                           }
                       });
}

}  // namespace game
