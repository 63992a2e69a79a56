#pragma once

namespace ds {

// The frame loop's clocks. Game time runs at the global time scale; unscaled time does not.
class Time {
public:
    static double GameTime();
    static float DeltaTime();
    static double UnscaledTime();
    static float UnscaledDeltaTime();
    // Game time of the fixed-step phase; advances by FixedDeltaTime per step.
    static double FixedTime();
    static float FixedDeltaTime() { return kFixedStep; }
    static float TimeScale();
    // The time scale this frame's delta was computed with (set at the frame's start).
    static float FrameTimeScale();
    static void SetTimeScale(float scale);
    static long long FrameCount();
    // True while FixedUpdate callbacks run (DeltaTime then reports the fixed step).
    static bool InFixedStep();

    static constexpr float kFixedStep = 0.02f;
    // A long stall (debugger, window drag) counts as at most this much real time.
    static constexpr float kMaxFrameDelta = 0.25f;

private:
    friend class Engine;
    struct State {
        double gameTime = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        float frameTimeScale = 1.0f;
        long long frameCount = 0;
        bool inFixedStep = false;
    };
    static State& Current();
};

}  // namespace ds
