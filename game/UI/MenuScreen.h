#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace ds {
class Text;
class UIImage;
}  // namespace ds

namespace game {

// The menu's start screen in its first form: the next level, the last painting when a level
// was just finished (the claim hand-off) and the play button.
class MenuScreen : public ds::Component {
public:
    ds::Ref<ds::Text> levelText;
    ds::Ref<ds::UIImage> lastArtwork;
    std::vector<ds::Subscription> subscriptions;

    void Play();

protected:
    void Start() override;

private:
    bool starting = false;
};

}  // namespace game
