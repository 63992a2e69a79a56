/*
 * Keeps one backdrop object alive across scenes and resizes it whenever the banner status event
 * reports a height. Awake claims the instance, fetches the rectangle, subscribes and then replays
 * the last height; OnDestroy gives up the subscription and the instance. The last height is
 * static, so it outlives the instance and a later one picks it up.
 */
#include "game/Support/BackgroundController.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/RectTransform.h"
#include "game/Services/NVPBanners.h"

namespace game {

void BackgroundController::Awake() {
    ds::Log::Info("Background Controller :: Awake Enter");
    if (instance && instance != this) {
        ds::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    ds::Engine::Instance().DontDestroyOnLoad(gameObject());
    // Must come before the replay below, because ShowBannersBackground skips the sizing while rect
    // is null.
    if (backgroundImage)
        rect = backgroundImage->GetComponent<ds::RectTransform>();

    statusSubscription = NVPBanners::OnStatusChangeEvent.Subscribe(
        [this](int height) { ShowBannersBackground(height); });
    ds::Log::Info("Background Controller :: Registered to banner status");

    if (backgroundLastHeight > 0) {
        ds::Log::Info("Background Controller :: Re-applying last height {}", backgroundLastHeight);
        ShowBannersBackground(backgroundLastHeight);
    }
    if (isDevelopmentEnvironment) {
        ds::Log::Info("Background Controller :: Development environment, showing 200");
        ShowBannersBackground(200);
    }
    ds::Log::Info("Background Controller :: Awake Exit");
}

void BackgroundController::OnDestroy() {
    // A duplicate rejected in Awake never subscribed, and it must not clear the pointer to the
    // live instance.
    if (instance != this)
        return;
    statusSubscription.Reset();
    instance = nullptr;
    ds::Log::Info("Background Controller :: Unsubscribed from banner status");
}

void BackgroundController::ShowBannersBackground(int adHeight) {
    ds::Log::Info("ShowBannersBackground:: Banner Height:: {}", adHeight);
    backgroundLastHeight = adHeight;
    // A height of 100 gives 120 and a centre at y 50; zero or a negative height gives 0 for both.
    const float height = adHeight > 0 ? static_cast<float>(adHeight) + 20.0f : 0.0f;
    if (rect) {
        rect->sizeDelta.y = height;
        const glm::vec2 position = rect->anchoredPosition();
        rect->SetAnchoredPosition({position.x, height > 0.0f ? height * 0.5f - 10.0f : 0.0f});
    }
    if (backgroundImage)
        backgroundImage->SetActive(true);
    ds::Log::Info("ShowBannersBackground:: Banner Height:: {}", height);
}

}  // namespace game
