#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Platform/StorageHealth.h"

namespace ds {
class GameObject;
class Text;
}  // namespace ds

namespace game {

// A small strip along the top of the screen that tells the player when progress cannot be
// saved ("Progress cannot be saved: the disk is full"). It lives across scene loads, takes no
// taps and shows itself as soon as a save fails.
class StorageNotice : public ds::Component {
public:
    // Makes the notice once per process; later calls find the one that exists.
    static StorageNotice& Create();

    ds::Ref<ds::GameObject> strip;
    ds::Ref<ds::Text> label;

    // The string-table key for a problem.
    static const char* MessageKey(ds::StorageProblem problem);
    // The height in screen pixels the notice covers along the top edge; 0 while it is hidden.
    static float CoveredTopPixels();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    ds::StorageProblem shown = ds::StorageProblem::None;
};

}  // namespace game
