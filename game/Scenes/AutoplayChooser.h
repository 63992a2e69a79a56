#pragma once

#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace game {

class ChooserUI;

// The autoplay's hand in the classic chooser, choosing as a player does: on a normal level a
// colour for each layer (two different ones when the level has two), on a crazy-cool level a
// hole count and a palette; now and then the trial colour or a bigger bucket after watching
// the video. The choices follow the level number, so a run is repeatable. Ends once the
// choices are made (or the chooser is gone); Play is the caller's.
class AutoplayChooser {
public:
    static ds::Routine Choose(ds::Ref<ChooserUI> chooser);
};

}  // namespace game
