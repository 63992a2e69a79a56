#pragma once

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace ds {
class Button;
class GameObject;
class UIImage;
struct Sprite;
}  // namespace ds

namespace game {

class PickerOwner;

// One hole-count bucket of a multi-hole level (2, 3, 4, 5, 6 or 8 holes). A locked bucket
// shows a try button and unlocks for a rewarded video (for this preparation only); choosing an
// unlocked one selects it and rebuilds the owner's palette tiles for its hole count.
class MulticolorBucket : public ds::Component {
public:
    int numberOfHoles = 2;
    ds::Ref<ds::GameObject> imageSelected;
    ds::Ref<ds::UIImage> bucketImage;
    ds::Ref<ds::GameObject> lockObject;
    ds::Ref<ds::Button> mainButton;
    ds::Ref<ds::Button> tryButton;
    bool isLocked = false;
    bool showTryButton = false;
    PickerOwner* chooserUI = nullptr;
    bool didSendClickEvent = false;

    static MulticolorBucket& Create(ds::GameObject& parent, const std::string& name, int holes,
                                    float size);

    // Owner, picture and lock; a try button also logs its impression.
    void SetBucket(PickerOwner& owner, const ds::Sprite* bucketSprite, bool locked,
                   bool tryButtonShown);
    void SetSelected(bool selected);
    void OnBucketChosen();
    void UnlockBucket();
    void ShowRV();

private:
    std::vector<ds::Subscription> clicks;
};

}  // namespace game
