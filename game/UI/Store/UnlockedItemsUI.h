#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace game {

// The collection grid: every level unlock of the table, reached ones in their colour, the
// others locked with the level that brings them.
class UnlockedItemsUI : public ds::Component {
public:
    ds::Ref<ds::GameObject> ItemsPanel;
    ds::Template ColorTemplate;
    ds::Template CanvasTemplate;
    ds::Template LockedTemplate;
    ds::Template ComingSoonTemplate;
    int comingSoonLines = 4;

    void UpdateItems();

protected:
    void Start() override { UpdateItems(); }
};

}  // namespace game
