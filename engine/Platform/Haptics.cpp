/*
 * Turns each haptic request into an entry in an in-memory log and an attempt at SDL's simple
 * rumble. Fixed tables give every kind its strength and length. The entry is added before the
 * rumble is tried, so the log grows even where nothing can play. The device is looked for at the
 * first rumble and the outcome is kept from then on. One mutex guards the log, the device pointer
 * and the probe flag.
 */
#include "engine/Platform/Haptics.h"

#include "engine/Core/Log.h"

#include <SDL.h>

namespace ds {

Haptics& Haptics::Instance() {
    static Haptics haptics;
    return haptics;
}

Haptics::~Haptics() {
    // After SDL_Quit the device is already closed.
    if (device != nullptr && SDL_WasInit(SDL_INIT_HAPTIC) != 0)
        SDL_HapticClose(device);
}

float Haptics::Strength(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return 0.2f;
        case HapticKind::LightImpact:
            return 0.3f;
        case HapticKind::MediumImpact:
            return 0.5f;
        case HapticKind::HeavyImpact:
            return 0.8f;
        case HapticKind::Success:
            return 0.6f;
        case HapticKind::Failure:
            return 0.9f;
        case HapticKind::Vibrate:
            return 1.0f;
    }
    return 0.5f;
}

std::chrono::milliseconds Haptics::Length(HapticKind kind) {
    using std::chrono::milliseconds;
    switch (kind) {
        case HapticKind::Selection:
            return milliseconds(10);
        case HapticKind::LightImpact:
            return milliseconds(15);
        case HapticKind::MediumImpact:
            return milliseconds(20);
        case HapticKind::HeavyImpact:
            return milliseconds(30);
        case HapticKind::Success:
            return milliseconds(40);
        case HapticKind::Failure:
            return milliseconds(60);
        case HapticKind::Vibrate:
            return milliseconds(400);
    }
    return milliseconds(20);
}

// The inner block releases the mutex before Rumble, which locks the same non-recursive mutex;
// holding it across the call would deadlock. HeavyImpact, for instance, is logged with 30 ms and
// then rumbles at 0.8 for 30 ms.
void Haptics::Play(HapticKind kind) {
    {
        std::lock_guard lock(mutex);
        played.push_back({kind, Length(kind)});
    }
    Rumble(Strength(kind), Length(kind));
}

void Haptics::Vibrate(std::chrono::milliseconds duration) {
    // A negative duration is logged as zero, and Rumble returns before playing it.
    if (duration.count() < 0)
        duration = std::chrono::milliseconds(0);
    {
        std::lock_guard lock(mutex);
        played.push_back({HapticKind::Vibrate, duration});
    }
    Rumble(Strength(HapticKind::Vibrate), duration);
}

std::vector<HapticEvent> Haptics::Played() const {
    std::lock_guard lock(mutex);
    return played;
}

void Haptics::ClearPlayed() {
    std::lock_guard lock(mutex);
    played.clear();
}

void Haptics::Rumble(float strength, std::chrono::milliseconds length) {
    std::lock_guard lock(mutex);
    if (!probed) {
        // Looked for once; no haptic subsystem or no device leaves only the record.
        probed = true;
        if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Info("No haptics: {}", SDL_GetError());
        } else if (SDL_NumHaptics() > 0) {
            device = SDL_HapticOpen(0);
            // A device that opens but cannot rumble is closed and reset to null, so later calls
            // stop at the null check below.
            if (device != nullptr && SDL_HapticRumbleInit(device) != 0) {
                Log::Info("Haptic device has no rumble: {}", SDL_GetError());
                SDL_HapticClose(device);
                device = nullptr;
            }
        }
    }
    // Tested after the probe, so even a zero-length first call opens the device.
    if (device == nullptr || length.count() <= 0)
        return;
    if (SDL_HapticRumblePlay(device, strength, static_cast<Uint32>(length.count())) != 0) {
        Log::Warning("Haptic rumble failed: {}", SDL_GetError());
    }
}

}  // namespace ds
