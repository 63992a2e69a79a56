/*
 * Builds the store panel entirely in code: background, title, coin counter, close button, then
 * three tab buttons with a panel each. The floor and bucket tabs get a loop bar over a scrolling
 * grid driven by StoreItemsUI, the collection tab a grid driven by UnlockedItemsUI. This code only
 * creates and connects objects; those components make the cells later. Grid heights are fixed here
 * from expected cell counts, so the counts must agree with what the components create.
 */
#include "game/UI/Store/StorePanel.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/MetaArt.h"
#include "game/UI/MetaWidgets.h"
#include "game/UI/RoundedSprite.h"
#include "game/UI/Store/LoopsButton.h"
#include "game/UI/Store/StoreCells.h"
#include "game/UI/Store/StoreItemsUI.h"
#include "game/UI/Store/Tabs.h"
#include "game/UI/Store/UnlockedItemsUI.h"
#include "game/Utils/UIUtils.h"

namespace game {

namespace {

// Distance from the panel's top edge to the tab content. The tab buttons sit just above it and the
// loop bar and grids are placed from it, so changing it moves them together.
constexpr float kTop = 330.0f;

std::string Text(const char* key) {
    return Localization::Instance().GetString(key);
}

// Fills the parent except for the given margins. With top 500 and bottom 40 the height shrinks by
// 540 and the centre moves down 230, so the upper edge drops 270 + 230 = 500 and the lower one
// rises 270 - 230 = 40.
ds::RectTransform& Stretch(ds::RectTransform& rect, float top, float bottom) {
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, -(top + bottom)};
    rect.SetAnchoredPosition({0.0f, (bottom - top) * 0.5f});
    return rect;
}

// A scrolling three-column grid for `cells` cells; returns its content object.
ds::GameObject& Grid(ds::GameObject& tab, const std::string& name, int cells, float top) {
    ds::RectTransform& view =
        Stretch(ds::UIFactory::CreateRect(tab, name, {0.5f, 0.5f}, {0, 0}), top, 40.0f);
    view.gameObject().AddComponent<ds::RectMask>();
    ds::UIImage& catcher = view.gameObject().AddComponent<ds::UIImage>();
    // Fully transparent: it is there to give the view a surface that takes touches, so a drag may
    // also begin between the cells.
    catcher.color = {1, 1, 1, 0};
    // Rounds up to whole rows: 9 cells give 3 rows and 10 give 4.
    const int rows = (cells + 2) / 3;
    // Each row is counted with a 20 gap. For 4 rows that is 4 cell heights + 120, of which the top
    // padding and the three inner gaps use 80, leaving 40 free under the last row.
    const float height = rows * (StoreCells::kCellHeight + 20.0f) + 40.0f;
    ds::RectTransform& content = ds::UIFactory::CreateRect(
        view.gameObject(), "Content", {0.5f, 1.0f}, {3 * StoreCells::kCellWidth + 60, height});
    // Pinned by its top edge to the top of the view, so the list starts at its first row and extra
    // rows extend downwards.
    content.pivot = {0.5f, 1.0f};
    content.SetAnchoredPosition({0.0f, 0.0f});
    auto& grid = content.gameObject().AddComponent<ds::GridLayoutGroup>();
    grid.cellSize = {StoreCells::kCellWidth, StoreCells::kCellHeight};
    grid.spacing = {20.0f, 20.0f};
    // Must match the 3 in the row count and in the content width above.
    grid.columnCount = 3;
    grid.paddingTop = 20.0f;
    auto& scroll = view.gameObject().AddComponent<ds::ScrollRect>();
    scroll.content = &content;
    return content.gameObject();
}

// Applies the same type test as StoreItemsUI::InitStoreItems, so the grid is sized for the cells
// that method will add.
int CountOf(StoreItemType type) {
    int n = 0;
    for (const StoreItem& item : ProgressHelper::Instance().StoreItems) n += item.Type == type;
    return n;
}

// Builds the loop pack bar and hands its parts to a LoopsButton component. Its centre lies 85
// below kTop and it is 130 high, so it covers kTop + 20 to kTop + 150; the item grids start at
// kTop + 170.
LoopsButton& Loops(ds::GameObject& tab) {
    ds::GameObject& bar = HudWidgets::Panel(tab, "LoopsButton", {0.5f, 1.0f}, {920, 130},
                                            HudStyle::Card(), {0, -kTop - 85}, 50);
    ds::Button& main = bar.AddComponent<ds::Button>();
    main.targetGraphic = bar.GetComponent<ds::UIImage>();
    auto& loops = bar.AddComponent<LoopsButton>();
    MetaWidgets::Art(bar, "LoopIcon", "loop", [] { return MetaArt::Loop(128); }, {0.0f, 0.5f},
                     {96, 96}, {70, 0});
    ds::Text& held = ds::UIFactory::CreateText(bar, "CurrentLoopsAmount", "+0", 60, {0.0f, 0.5f},
                                               {160, 100}, HudStyle::Ink(), {210, 0});
    held.bold = true;
    ds::Text& label = ds::UIFactory::CreateText(bar, "LoopImageText", "", 40, {0.0f, 0.5f},
                                                {260, 100}, HudStyle::InkSoft(), {420, 0});
    label.wrap = false;
    ds::Button& buy = HudWidgets::PillButton(bar, "LoopsBuyButton", "", {1.0f, 0.5f}, {270, 96},
                                             HudStyle::Coral(), {-160, 0});
    MetaWidgets::Art(buy.gameObject(), "Coin", "coin", [] { return MetaArt::Coin(96); },
                     {0.0f, 0.5f}, {56, 56}, {42, 2});
    ds::Text& price = ds::UIFactory::CreateText(buy.gameObject(), "Price", "", 44, {0.5f, 0.5f},
                                                {190, 80}, ds::Color::White(), {28, 2});
    price.bold = true;
    price.wrap = false;
    loops.LoopsMainButton = &main;
    loops.LoopsBuyButton = &buy;
    loops.CurrentLoopsAmountText = &held;
    loops.LoopsBuyButtonText = &price;
    loops.LoopImageText = &label;
    loops.UnlockLoopFxTemplate = &StoreCells::UnlockFx;
    loops.NotEnoughMoneyTemplate = MetaWidgets::Toast("popup.notEnoughCoins");
    // The handler refers to the component itself, so the subscription is kept with that same
    // component.
    HudWidgets::KeepSubscription(loops,
                                 loops.OnClick.Subscribe([&loops] { loops.OnBuyLoopClicked(); }));
    return loops;
}

StoreItemsUI& ItemsTab(ds::GameObject& panel, ds::GameObject& tab, StoreItemType type) {
    Loops(tab);
    const int count = CountOf(type);
    ds::GameObject& content =
        Grid(tab, "Grid", count + UIUtils::ComingSoonCount(count, 4), kTop + 170.0f);
    auto& grid = tab.AddComponent<StoreItemsUI>();
    grid.listItemType = type;
    grid.ItemsPanel = &content;
    grid.ItemTemplate = &StoreCells::ItemCell;
    grid.UnlockFxTemplate = &StoreCells::UnlockFx;
    grid.ComingSoonTemplate = &StoreCells::ComingSoonCell;
    grid.AdNotReadyTemplate = MetaWidgets::Toast("popup.adNotReady");
    grid.NotEnoughMoneyTemplate = MetaWidgets::Toast("popup.notEnoughCoins");
    // Popups attach to the whole store panel, so they are not confined to the tab.
    grid.RootUIObject = &panel;
    return grid;
}

void CollectionTab(ds::GameObject& tab) {
    // Counts every level with an unlock, reached or not, because locked ones get a cell too.
    int unlocks = 0;
    for (const auto& row : LevelDataProvider::Instance().Levels())
        unlocks += row->unlockData ? 1 : 0;
    // Starts only 20 below kTop, as this tab has no loop bar.
    ds::GameObject& content =
        Grid(tab, "Grid", unlocks + UIUtils::ComingSoonCount(unlocks, 4), kTop + 20.0f);
    auto& collection = tab.AddComponent<UnlockedItemsUI>();
    collection.ItemsPanel = &content;
    collection.ColorTemplate = &StoreCells::ColorCell;
    collection.CanvasTemplate = &StoreCells::CanvasCell;
    collection.LockedTemplate = &StoreCells::LockedCell;
    collection.ComingSoonTemplate = &StoreCells::ComingSoonCell;
}

}  // namespace

void StorePanel::Register() {
    MenuPanels::Register(MenuPanels::Store, &StorePanel::Build);
}

void StorePanel::Build(ds::GameObject& panel, const MenuPanelHost& host) {
    ds::UIImage& back = panel.AddComponent<ds::UIImage>();
    back.color = {0.99f, 0.93f, 0.88f, 1.0f};
    // Between the coin counter and the close button; a long title shrinks to fit.
    ds::Text& title =
        ds::UIFactory::CreateText(panel, "Title", Text("store.title"), 84, {0.5f, 1.0f}, {340, 130},
                                  HudStyle::Coral(), {0, -90});
    title.bold = true;
    MetaWidgets::CoinCounter(panel, {0.0f, 1.0f}, {200, -90});
    ds::Button& close = HudWidgets::PillButton(panel, "CloseButton", "", {1.0f, 1.0f}, {110, 110},
                                               HudStyle::InkSoft(), {-90, -90});
    HudWidgets::Icon(close.gameObject(), "Cross", "cross", {0.5f, 0.5f}, {54, 54},
                     ds::Color::White(), {0, 0});
    // Copied out of host so the click handler does not depend on a reference parameter after Build
    // returns. It may be empty, hence the test before the call.
    const std::function<void()> onClose = host.close;
    HudWidgets::KeepSubscription(close, close.onClick.Subscribe([onClose] {
        if (onClose)
            onClose();
    }));

    auto& tabs = panel.AddComponent<Tabs>();
    const char* names[3] = {"store.floors", "store.buckets", "store.collection"};
    const char* ids[3] = {"FloorsTab", "BucketsTab", "CollectionTab"};
    // The three lists in Tabs are matched by index, so each pass adds exactly one entry to each.
    // Buttons are 320 wide at -330, 0 and 330, which leaves gaps of 10.
    for (int i = 0; i < 3; ++i) {
        ds::RectTransform& button =
            ds::UIFactory::CreateRect(panel, std::string(ids[i]) + "Button", {0.5f, 1.0f},
                                      {320, 110}, {(i - 1) * 330.0f, -kTop + 110});
        ds::UIImage& face = ds::UIFactory::CreateImage(button.gameObject(), "Face", {0.5f, 0.5f},
                                                       {320, 110}, HudStyle::Card());
        LazySprite::Rounded(face, {320, 110}, 55);
        ds::UIImage& active = ds::UIFactory::CreateImage(
            button.gameObject(), "Active", {0.5f, 0.5f}, {320, 110}, HudStyle::Coral());
        LazySprite::Rounded(active, {320, 110}, 55);
        // The highlight covers the face, which holds the button, so it must let touches through.
        active.raycastTarget = false;
        // The button sits on the face and not on the tab object; Tabs finds it by searching below
        // that object.
        face.gameObject().AddComponent<ds::Button>().targetGraphic = &face;
        ds::Text& label = ds::UIFactory::CreateText(button.gameObject(), "Label", Text(names[i]),
                                                    44, {0.5f, 0.5f}, {300, 100}, HudStyle::Ink());
        label.bold = true;
        label.wrap = false;
        // All three panels fill the store panel and overlap, so only one may be active at a time.
        ds::RectTransform& tab =
            Stretch(ds::UIFactory::CreateRect(panel, ids[i], {0.5f, 0.5f}, {0, 0}), 0.0f, 0.0f);
        tabs.TabButtons.push_back(&button.gameObject());
        tabs.ActiveTabImages.push_back(&active.gameObject());
        tabs.TabPanels.push_back(&tab.gameObject());
    }
    ItemsTab(panel, *tabs.TabPanels[0].get(), StoreItemType::Floor);
    ItemsTab(panel, *tabs.TabPanels[1].get(), StoreItemType::Bucket);
    CollectionTab(*tabs.TabPanels[2].get());
    // Hides the panels other than the active one now, without waiting for Tabs::Start.
    tabs.UpdateTabs();
}

}  // namespace game
