/*
 * Counts an ad down and reports its end through one callback. Update, Close and OnDestroy all meet
 * in Finish, where the first to arrive decides the result.
 */
#include "game/Services/LocalAdOverlay.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

#include <cmath>

namespace game {

void LocalAdOverlay::Begin(Kind kind, std::string location, double seconds,
                           std::function<void(bool)> onFinished) {
    adKind = kind;
    adLocation = std::move(location);
    remaining = seconds;
    finished = false;
    onFinish = std::move(onFinished);
}

// Rounds up, so 2.4 seconds left shows 3; the tiny subtraction keeps a rounding error just above 3
// from showing 4.
int LocalAdOverlay::CountdownNumber() const {
    return remaining > 0.0 ? static_cast<int>(std::ceil(remaining - 1e-9)) : 0;
}

void LocalAdOverlay::Update() {
    if (finished)
        return;
    // Real time, so a paused game does not hold the ad open.
    remaining -= ds::Time::UnscaledDeltaTime();
    if (remaining <= 1e-9) {
        remaining = 0.0;
        Finish(true);
    }
}

void LocalAdOverlay::OnDestroy() {
    destroying = true;
    Finish(false);
}

void LocalAdOverlay::Finish(bool completed) {
    if (finished)
        return;
    // Set before the callback and the destruction, either of which may lead back here.
    finished = true;
    auto callback = std::move(onFinish);
    onFinish = nullptr;
    if (!destroying)
        ds::GameObject::Destroy(gameObject());
    if (callback)
        callback(completed);
}

}  // namespace game
