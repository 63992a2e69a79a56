/*
 * Reads the frame clocks from one shared State, to which Engine has access as a friend.
 */
#include "engine/Core/Time.h"

#include <algorithm>

namespace ds {

Time::State& Time::Current() {
    static State state;
    return state;
}

double Time::GameTime() {
    // Inside a fixed step, game time and delta both switch to the fixed clock.
    return Current().inFixedStep ? Current().fixedTime : Current().gameTime;
}
float Time::DeltaTime() {
    return Current().inFixedStep ? kFixedStep : Current().deltaTime;
}
double Time::UnscaledTime() {
    return Current().unscaledTime;
}
float Time::UnscaledDeltaTime() {
    return Current().unscaledDeltaTime;
}
double Time::FixedTime() {
    return Current().fixedTime;
}
float Time::TimeScale() {
    return Current().timeScale;
}
float Time::FrameTimeScale() {
    return Current().frameTimeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0; frameTimeScale keeps the value this frame began with.
    Current().timeScale = std::max(0.0f, scale);
}
long long Time::FrameCount() {
    return Current().frameCount;
}
bool Time::InFixedStep() {
    return Current().inFixedStep;
}

}  // namespace ds
