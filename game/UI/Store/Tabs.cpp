/*
 * Switches between panels that are matched to buttons and highlight images by index. Start
 * connects each button to SetActiveTab, which stores the index and lets UpdateTabs apply it to all
 * tabs.
 */
#include "game/UI/Store/Tabs.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace game {

namespace {

// The first component of type T on the object or below it.
template <typename T>
T* Below(ds::GameObject& object) {
    // Checks the object itself first, then goes depth first through the children in order.
    if (T* found = object.GetComponent<T>())
        return found;
    for (ds::GameObject* child : object.children())
        if (T* found = Below<T>(*child))
            return found;
    return nullptr;
}

}  // namespace

void Tabs::Start() {
    // A mismatch is only logged; the loops here and in UpdateTabs guard their own indexes.
    if (TabButtons.size() != TabPanels.size())
        ds::Log::Error("Tab buttons and panels count does not match");
    for (std::size_t i = 0; i < TabButtons.size(); ++i) {
        ds::GameObject* tab = TabButtons[i].get();
        ds::Button* button = tab ? Below<ds::Button>(*tab) : nullptr;
        if (button != nullptr)
            clicks.push_back(
                button->onClick.Subscribe([this, i] { SetActiveTab(static_cast<int>(i)); }));
    }
    UpdateTabs();
}

void Tabs::SetActiveTab(int tab) {
    ActiveTab = tab;
    UpdateTabs();
}

void Tabs::UpdateTabs() {
    // An ActiveTab that matches no panel leaves them all hidden. Activating a store grid's panel
    // also makes StoreItemsUI rebuild its cells.
    for (std::size_t i = 0; i < TabPanels.size(); ++i) {
        const bool active = static_cast<int>(i) == ActiveTab;
        if (i < ActiveTabImages.size())
            if (ds::GameObject* image = ActiveTabImages[i].get())
                image->SetActive(active);
        if (ds::GameObject* panel = TabPanels[i].get())
            panel->SetActive(active);
        if (i < TabButtons.size())
            if (ds::GameObject* tab = TabButtons[i].get())
                if (ds::Text* text = Below<ds::Text>(*tab))
                    text->color = active ? ActiveButtonTextColor : DefaultButtonTextColor;
    }
}

}  // namespace game
