#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

#include <functional>

namespace game {

// A screen's back-key handler: returns at once when isHandled is already true, else sets it
// when it takes the press.
using AndroidBackButtonPressedDelegate = std::function<void(bool& isHandled)>;

// Dispatches the system back key (Escape on the desktop): first to the services SDK, then to
// the screens in subscription order. One live instance survives scene loads.
class AndroidBackButton : public ds::Component {
public:
    // Screens subscribe; the one flag passes through every subscriber.
    static inline ds::Event<bool&> OnAndroidBackButtonPress;

    static void HandleBackButtonPress();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline AndroidBackButton* instance = nullptr;
};

}  // namespace game
