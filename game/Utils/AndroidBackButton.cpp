/*
 * Polls the back key from one persistent object and passes a press to the SDK, then to the
 * subscribed screens.
 */
#include "game/Utils/AndroidBackButton.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "game/Services/NVPCore.h"

namespace game {

void AndroidBackButton::Awake() {
    if (instance && instance != this) {
        ds::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    ds::Engine::Instance().DontDestroyOnLoad(gameObject());
}

void AndroidBackButton::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the live instance.
    if (instance == this)
        instance = nullptr;
}

void AndroidBackButton::Update() {
    // Keeps a duplicate from dispatching the same press twice.
    if (instance == this && ds::Input::BackKeyDown())
        HandleBackButtonPress();
}

void AndroidBackButton::HandleBackButtonPress() {
    // The SDK closes its own ad or dialog first; then the press is spent.
    if (NVPCore::OnBackPressed())
        return;
    bool isHandled = false;
    OnAndroidBackButtonPress.Invoke(isHandled);
}

}  // namespace game
