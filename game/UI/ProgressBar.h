#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/Data/LevelData.h"

namespace ds {
class RectTransform;
class Text;
}  // namespace ds

namespace game {

// The menu's bar toward the next level unlock: a fill that grows upward, the percentage and an
// icon of what unlocks.
class ProgressBar : public ds::Component {
public:
    ds::Ref<ds::RectTransform> progressBarYellow;
    ds::Ref<ds::RectTransform> progressBarWhite;
    ds::Ref<ds::Text> progressValueText;
    ds::Ref<ds::GameObject> iconContainer;
    // A bucket icon with "BucketRoot/PaintBottomImage" and "BucketRoot/PaintTopImage", and a
    // canvas icon, both tinted with the unlock's colour.
    ds::Template bucketTemplate;
    ds::Template canvasTemplate;

    void SetProgress(float progress, bool animate);
    void UpdateUnlockIcon(const LevelUnlockData& levelUnlockData);
};

}  // namespace game
