#pragma once

#include <chrono>
#include <mutex>
#include <vector>

struct _SDL_Haptic;

namespace ds {

enum class HapticKind {
    Selection,
    Success,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Vibrate
};

// One effect as it was played.
struct HapticEvent {
    HapticKind kind = HapticKind::Selection;
    std::chrono::milliseconds duration{0};
};

// Haptic feedback: every effect is recorded (tests read them back, in order) and played as a
// rumble on the first SDL haptic device when one exists (the haptic subsystem is started on
// first use); without a device only the record is kept. Effects are one-shot and never fall back to
// a plain vibration.
class Haptics {
public:
    static Haptics& Instance();
    Haptics() = default;
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void Play(HapticKind kind);
    // The plain vibration, for `duration`.
    void Vibrate(std::chrono::milliseconds duration);

    std::vector<HapticEvent> Played() const;
    void ClearPlayed();

    // Rumble strength (0..1) and length of each one-shot effect.
    static float Strength(HapticKind kind);
    static std::chrono::milliseconds Length(HapticKind kind);

private:
    void Rumble(float strength, std::chrono::milliseconds length);

    mutable std::mutex mutex;
    std::vector<HapticEvent> played;
    ::_SDL_Haptic* device = nullptr;
    bool probed = false;
};

}  // namespace ds
