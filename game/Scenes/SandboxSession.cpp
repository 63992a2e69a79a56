/*
 * Makes this component the current paint session and applies its level row to the can. Awake
 * claims the shared session slot, Start then configures the can and its painters, and OnDestroy
 * clears the slot only if it still belongs to this object. Without a can, Start does nothing.
 */
#include "game/Scenes/SandboxSession.h"

#include "engine/Core/Time.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/ParticlePainter.h"

namespace game {

void SandboxSession::Awake() {
    PaintSession::SetCurrent(this);
}

void SandboxSession::OnDestroy() {
    if (PaintSession::Current() == this)
        PaintSession::SetCurrent(nullptr);
}

void SandboxSession::Start() {
    PaintContainer* c = can.get();
    if (c == nullptr)
        return;
    c->SetNumberOfHoles(level.numberOfHoles);
    c->SetBrushSizes(level.brushSizeList);
    c->SetSplatterFrequency(level.splatterFrequency);
    c->SetSplatterOffset(level.splatterOffset);
    c->SetBaselineOffset(level.baselineOffset);
    // The duration is floored at 0.01 to avoid dividing by zero: 2 gives a glide of 5, while 0
    // gives 1000.
    const float glide = 10.0f / std::max(level.colorBlendDuration, 0.01f);
    for (std::size_t i = 0; i < c->Painters.size(); ++i) {
        ParticlePainter* p = c->Painters[i];
        // Alternate the glide's direction from hole to hole so a multi-hole can paints both.
        p->color1 = i % 2 == 0 ? level.pickedStartColor : level.pickedEndColor;
        p->color2 = i % 2 == 0 ? level.pickedEndColor : level.pickedStartColor;
        p->colorBlendTransition = glide;
    }
    c->ActivateParticleSystems(false);
    if (LoopCounter* counter = loopCounter.get()) {
        counter->painter = c->Painters.empty() ? nullptr : c->Painters.front();
        counter->UpdateLoopsText(level.loopCount);
    }
}

}  // namespace game
