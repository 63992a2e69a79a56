/*
 * Switches the can's parts on and off for the session and notes every switch in the throw log.
 * Live play calls the setters directly; a replay hands its logged events to Apply, which leads to
 * the same setters.
 */
#include "game/Managers/SessionCan.h"

#include "engine/Physics/ColliderComponent.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/ParticlePainter.h"
#include "game/Game/ThrowRecorder.h"

namespace game {

void SessionCan::SetCanEnabled(bool enabled) {
    // Noted before the null check, so the log holds the switch even when no can has been set.
    ThrowRecorder::Instance().NoteEvent(ThrowLog::EventKind::CanEnabled, enabled);
    if (can != nullptr)
        can->SetEnabled(enabled);
}

void SessionCan::SetEmitting(bool emitting) {
    ThrowRecorder::Instance().NoteEvent(ThrowLog::EventKind::Emitting, emitting);
    if (can != nullptr)
        can->ActivateParticleSystems(emitting);
}

void SessionCan::SetPaintersEnabled(bool enabled) {
    ThrowRecorder::Instance().NoteEvent(ThrowLog::EventKind::PaintersEnabled, enabled);
    if (can == nullptr)
        return;
    // Switches the painter components only; emission has its own switch in SetEmitting.
    for (ParticlePainter* p : can->Painters) p->SetEnabled(enabled);
}

void SessionCan::SetGrabColliderEnabled(bool enabled) {
    ThrowRecorder::Instance().NoteEvent(ThrowLog::EventKind::GrabCollider, enabled);
    if (ds::ColliderComponent* c = grabCollider.get())
        c->SetEnabled(enabled);
}

// Going through the setters means a replayed switch also reaches NoteEvent.
void SessionCan::Apply(const ThrowLog::Event& e) {
    switch (e.kind) {
        case ThrowLog::EventKind::CanEnabled:
            SetCanEnabled(e.value);
            break;
        case ThrowLog::EventKind::PaintersEnabled:
            SetPaintersEnabled(e.value);
            break;
        case ThrowLog::EventKind::Emitting:
            SetEmitting(e.value);
            break;
        case ThrowLog::EventKind::GrabCollider:
            SetGrabColliderEnabled(e.value);
            break;
    }
}

}  // namespace game
