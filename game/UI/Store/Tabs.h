#pragma once

#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace game {

// Tab buttons over panels: the active tab's panel and image show, its label takes the active
// colour.
class Tabs : public ds::Component {
public:
    std::vector<ds::Ref<ds::GameObject>> TabButtons;
    std::vector<ds::Ref<ds::GameObject>> ActiveTabImages;
    std::vector<ds::Ref<ds::GameObject>> TabPanels;
    ds::Color ActiveButtonTextColor = ds::Color::White();
    ds::Color DefaultButtonTextColor{0.42f, 0.43f, 0.54f, 1.0f};
    int ActiveTab = 0;

    void SetActiveTab(int tab);
    void UpdateTabs();

protected:
    void Start() override;

private:
    std::vector<ds::Subscription> clicks;
};

}  // namespace game
