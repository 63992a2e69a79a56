#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace ds {
class Text;
}

namespace game {

class LocalAdOverlay;

// Draws the local ad on top of everything: a dark full-screen backdrop that catches the
// pointer, the title "Ad", the countdown and a close button. Sits on the overlay's object.
class LocalAdOverlayView : public ds::Component {
public:
    static constexpr int kSortingOrder = 1000;

    ds::Text* countdownText() const { return countdown; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    LocalAdOverlay* overlay = nullptr;
    ds::Text* countdown = nullptr;
    ds::Subscription closeClick;
};

}  // namespace game
