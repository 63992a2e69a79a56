/*
 * Keeps one session pointer for the whole program, without owning it; null means no session.
 */
#include "game/Game/PaintSession.h"

namespace game {

namespace {
PaintSession* current = nullptr;
}  // namespace

PaintSession* PaintSession::Current() {
    return current;
}

void PaintSession::SetCurrent(PaintSession* session) {
    current = session;
}

}  // namespace game
