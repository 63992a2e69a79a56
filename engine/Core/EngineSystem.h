#pragma once

namespace ds {

// An engine facility driven by the frame loop (input, physics, tweens, rendering, audio).
// Each hook runs at its place in the frame, in the order the systems were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of the frame, before input is latched: pump window events.
    virtual void PollEvents() {}
    // After input is latched: route pointer events to the interface.
    virtual void BeginFrame() {}
    // After each fixed step's FixedUpdate callbacks: step physics.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // After Update and the routine phase, before LateUpdate: tweens, particles.
    virtual void AfterUpdate() {}
    virtual void Render() {}
    // After the end-of-frame routines, before deferred destruction and scene loads.
    virtual void EndFrame() {}
};

}  // namespace ds
