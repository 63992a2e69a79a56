/*
 * Builds the start-menu loops button on a bare canvas, taps it and checks the coins, the place on
 * the price ladder, the label texts and the popups that follow. Make wires the widgets by hand,
 * and whether a price text is among them decides which flavour the component takes on. Tap fires
 * the main button and steps one frame, so results are read after the loop has run. The tests put
 * the coins and the ladder position in place before Make and step once before looking at the
 * button.
 */
#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "game/Data/ProgressHelper.h"
#include "game/UI/Store/LoopsButtonStartMenu.h"
#include "tests/game/Data/ProgressFixture.h"

namespace game::test {
namespace {

class LoopsButtonStartMenuTest : public ProgressFixture {
protected:
    // The start-menu button under a root canvas; with a price text it sells for coins.
    LoopsButtonStartMenu& Make(bool coins) {
        // The scope stays open until Make returns, so the component's widgets, templates and click
        // handler are all assigned before it closes.
        ds::Engine::ConstructionScope scope(loop.engine());
        ds::GameObject& canvas = ds::UIFactory::CreateCanvas("Canvas").gameObject();
        ds::GameObject& holder = ds::UIFactory::CreateStretched(canvas, "Loops").gameObject();
        auto& loops = holder.AddComponent<LoopsButtonStartMenu>();
        main = &ds::UIFactory::CreateButton(holder, "LoopsMainButton", "", {0.5f, 0.5f}, {200, 80},
                                            ds::Color::White(), {0, 0});
        loops.LoopsMainButton = main;
        amount = &ds::UIFactory::CreateText(holder, "Amount", "", 30, {0.5f, 0.5f}, {60, 60},
                                            ds::Color::White());
        loops.LoopsAmountText = amount;
        // With this field left unset the component reports the rv type instead of coins.
        if (coins) {
            price = &ds::UIFactory::CreateText(holder, "Price", "", 30, {0.5f, 0.5f}, {60, 60},
                                               ds::Color::White());
            loops.CurrentPriceText = price;
        }
        // The templates add no content to the popups, as Popup only looks for an object by name.
        loops.NotEnoughMoneyTemplate = [](ds::GameObject&) {};
        loops.AdNotReadyTemplate = [](ds::GameObject&) {};
        // A tap sells something only through this subscription to OnClick. The handle is kept in a
        // member so that it lasts beyond this call.
        click = loops.OnClick.Subscribe([&loops] { loops.OnBuyLoopClicked(); });
        return loops;
    }
    void Tap() {
        main->onClick.Invoke();
        loop.Step(1);
    }
    static bool Popup(const char* name) {
        return ds::GameObject::Find(std::string("Canvas/") + name) != nullptr;
    }

    ds::TestLoop loop;
    ds::Subscription click;
    ds::Button* main = nullptr;
    ds::Text* amount = nullptr;
    ds::Text* price = nullptr;
};

// The coins flavour sells the next step: 150 coins leave 50 and move the ladder one step, the
// button is back after its animation with the next price; too few coins bring the popup only.
TEST_F(LoopsButtonStartMenuTest, CoinsFlavourSellsTheNextStepForItsPrice) {
    ProgressHelper& progress = ProgressHelper::Instance();
    progress.SetCoins(150);
    LoopsButtonStartMenu& loops = Make(true);
    loop.Step(1);
    EXPECT_EQ(loops.loopsButtonsType(), LoopsButtonType::coins);
    EXPECT_EQ(progress.LoopsPurchaseAmount, 5);
    EXPECT_EQ(amount->text, "5");
    EXPECT_EQ(price->text, "100");
    Tap();
    // The first step costs 100, so 150 coins leave 50, and the purchased id moves from -1 (nothing
    // bought) to 0.
    EXPECT_EQ(progress.Coins(), 50);
    EXPECT_EQ(progress.PurchasedStoreLoopID(), 0);
    EXPECT_EQ(progress.PurchasedPlusLoops(), 5);
    // The button refuses taps while its animation runs; 0.8 seconds are enough for it to finish.
    EXPECT_FALSE(main->interactable());
    loop.StepSeconds(0.8);
    EXPECT_TRUE(main->interactable());
    EXPECT_TRUE(main->gameObject().activeSelf());
    EXPECT_EQ(price->text, "250");

    // The next step costs 250 and only 50 coins are left, so this tap must leave both coins and id
    // alone.
    Tap();
    EXPECT_TRUE(Popup("NotEnoughMoney"));
    EXPECT_EQ(progress.Coins(), 50);
    EXPECT_EQ(progress.PurchasedStoreLoopID(), 0);
}

// Buying the last step hides the button for good: it does not come back after the animation.
TEST_F(LoopsButtonStartMenuTest, TheLastStepHidesTheButtonForGood) {
    ProgressHelper& progress = ProgressHelper::Instance();
    // Ids are indices into StoreLoops: with 10 entries the last is 9, and storing 8 as purchased
    // leaves exactly one step to buy.
    const int last = static_cast<int>(progress.StoreLoops.size()) - 1;
    progress.SetPurchasedStoreLoopID(last - 1);
    progress.SetPurchasedPlusLoops(
        progress.StoreLoops[static_cast<std::size_t>(last - 1)].LoopNumber);
    // Exactly the price is enough to buy, which is why the balance ends at 0.
    progress.SetCoins(progress.StoreLoops[static_cast<std::size_t>(last)].Price);
    LoopsButtonStartMenu& loops = Make(true);
    loop.Step(1);
    ASSERT_TRUE(loops.CanBuyMoreLoops());
    Tap();
    EXPECT_EQ(progress.Coins(), 0);
    // A button that still has steps to sell is back after 0.8 seconds, so one still hidden after a
    // full second is not merely animating.
    loop.StepSeconds(1.0);
    EXPECT_FALSE(loops.CanBuyMoreLoops());
    EXPECT_FALSE(main->gameObject().activeSelf());
}

// The video flavour without a video ready shows the ad-not-ready popup and changes nothing.
TEST_F(LoopsButtonStartMenuTest, VideoFlavourWithoutAVideoChangesNothing) {
    ProgressHelper& progress = ProgressHelper::Instance();
    // 500 coins would pay for the first step, so an unchanged balance shows that this flavour does
    // not fall back to coins.
    progress.SetCoins(500);
    LoopsButtonStartMenu& loops = Make(false);
    loop.Step(1);
    EXPECT_EQ(loops.loopsButtonsType(), LoopsButtonType::rv);
    Tap();
    EXPECT_TRUE(Popup("AdNotReady"));
    EXPECT_EQ(progress.Coins(), 500);
    EXPECT_EQ(progress.PurchasedStoreLoopID(), -1);
    EXPECT_TRUE(main->interactable());
}

}  // namespace
}  // namespace game::test
