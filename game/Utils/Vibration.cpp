/*
 * Plays haptic patterns through one persistent component, subject to the player's vibration
 * setting. Single effects check the setting and play at once, while a longer vibration runs as a
 * routine of evenly spaced light pulses.
 */
#include "game/Utils/Vibration.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Haptics.h"
#include "game/Data/PlayerSettingsManager.h"

#include <cmath>

namespace game {

namespace {

void PlayIfOn(ds::HapticKind kind) {
    if (PlayerSettingsManager::IsVibrationOn())
        ds::Haptics::Instance().Play(kind);
}

}  // namespace

Vibration& Vibration::Instance() {
    if (instance == nullptr) {
        ds::GameObject& object = ds::GameObject::Create("GameObject");
        ds::Engine::Instance().DontDestroyOnLoad(object);
        // Awake may set the same pointer during the add; assigning it here makes the return below
        // valid either way.
        instance = &object.AddComponent<Vibration>();
    }
    return *instance;
}

void Vibration::Awake() {
    if (instance != nullptr && instance != this) {
        // Removes just the duplicate component and leaves its object, which may carry other
        // things.
        ds::GameObject::Destroy(*this);
        return;
    }
    instance = this;
    ds::Engine::Instance().DontDestroyOnLoad(gameObject());
}

void Vibration::OnDestroy() {
    // A duplicate going away must not clear the live instance.
    if (instance == this)
        instance = nullptr;
}

void Vibration::Vibrate() {
    if (PlayerSettingsManager::IsVibrationOn())
        ds::Haptics::Instance().Vibrate(ds::Haptics::Length(ds::HapticKind::Vibrate));
}

void Vibration::VibrateLow() {
    PlayIfOn(ds::HapticKind::LightImpact);
}
void Vibration::VibrateHeavy() {
    PlayIfOn(ds::HapticKind::HeavyImpact);
}
void Vibration::VibrateForButton() {
    PlayIfOn(ds::HapticKind::MediumImpact);
}
void Vibration::VibrateFailed() {
    PlayIfOn(ds::HapticKind::Failure);
}
void Vibration::VibrateWin() {
    PlayIfOn(ds::HapticKind::Success);
}
void Vibration::VibrateForSelection() {
    PlayIfOn(ds::HapticKind::Selection);
}

int Vibration::PulseCount(double duration) {
    // Written as a negated comparison so that NaN, too, gives no pulses.
    if (!(duration > 0.0))
        return 0;
    // The small allowance keeps whole multiples of the interval (0.15 s) from losing a pulse
    // to rounding in the division.
    return static_cast<int>(std::floor(duration / kPulseInterval + 1e-9));
}

void Vibration::VibrateForDuration(double duration) {
    // Each call starts its own train and does not stop an earlier one, so calls close together
    // overlap.
    StartRoutine(PulseTrain(duration));
}

ds::Routine Vibration::PulseTrain(double duration) {
    if (!PlayerSettingsManager::IsVibrationOn())
        co_return;
    const int count = PulseCount(duration);
    ds::Log::Info("Vibrations:{}", count);
    for (int i = 0; i < count; ++i) {
        ds::Haptics::Instance().Play(ds::HapticKind::LightImpact);
        // Waits in real time, so the spacing does not follow the game's time scale.
        co_await ds::WaitRealSeconds(kPulseInterval);
    }
}

}  // namespace game
