/*
 * Runs drive scripts against a small canvas with two buttons and checks which clicks arrive and
 * which failure text comes back. The fixture builds the canvas, the event system and the click
 * counters; Drive parses a script, starts a driver on the loop's engine and steps frames until it
 * has finished. An empty result means success. The scene and the counters last for a whole test,
 * so several scripts in a row act on the same state.
 */
#include "engine/Drive/UIDriver.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "tests/engine/Platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace ds;

namespace {

class UIDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        loop.engine().AddSystem(std::make_unique<EventSystem>());
        canvas = &UIFactory::CreateCanvas("Canvas");
        play = &UIFactory::CreateButton(canvas->gameObject(), "PlayButton", "PLAY", {0.5f, 0.5f},
                                        {400, 150}, Color::White());
        shop = &UIFactory::CreateButton(canvas->gameObject(), "ShopButton", "Shop now",
                                        {0.5f, 0.2f}, {400, 150}, Color::White());
        playSub = play->onClick.Subscribe([this] { ++playClicks; });
        shopSub = shop->onClick.Subscribe([this] { ++shopClicks; });
        loop.Step();
    }

    // Runs a script to its end (at most 20 s of frames); the driver's failure, or empty.
    std::string Drive(const std::string& text) {
        std::string error;
        auto script = DriveScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        // EXPECT_TRUE records a failure but carries on, so this return keeps the empty result from
        // being dereferenced below.
        if (!script)
            return error;
        UIDriver driver(std::move(*script), "t.drive");
        driver.Start(loop.engine());
        // The limit of 1200 frames for 20 s corresponds to 60 frames a second; a script still
        // running by then fails the test here instead of hanging it.
        EXPECT_TRUE(loop.StepUntil([&] { return driver.Finished(); }, 1200)) << "never ended";
        return driver.Failure();
    }

    // Declared first and so destroyed last: the subscriptions end while the engine still exists.
    TestLoop loop;
    Canvas* canvas = nullptr;
    Button* play = nullptr;
    Button* shop = nullptr;
    int playClicks = 0, shopClicks = 0;
    Subscription playSub, shopSub;
};

TEST_F(UIDriverTest, TapsReachButtonsByNamePathAndLabel) {
    // The play button is tapped by bare name and again by path, the shop button once by its label,
    // hence the counts 2 and 1. Label and expected text run to the end of the line, so their
    // spaces need no quotes.
    EXPECT_EQ(Drive("tap PlayButton\ntap Canvas/PlayButton\ntap text:Shop now\n"
                    "expect-visible ShopButton\nexpect-text ShopButton Shop now\n"),
              "");
    EXPECT_EQ(playClicks, 2);
    EXPECT_EQ(shopClicks, 1);
}

// A button's label is the text a player sees: a fully transparent text before it (a drop
// shadow that has not yet copied the label) is passed over.
TEST_F(UIDriverTest, ALabelIsTheFirstTextThatShows) {
    Button& sale = UIFactory::CreateButton(canvas->gameObject(), "SaleButton", "", {0.5f, 0.8f},
                                           {400, 150}, Color::White());
    UIFactory::CreateText(sale.gameObject(), "Shadow", "Sold out", 40, {0.5f, 0.5f}, {300, 100},
                          Color::Black())
        .color.a = 0.0f;
    // Added after the shadow, so a search that ignored alpha would meet "Sold out" before "Sale".
    UIFactory::CreateText(sale.gameObject(), "Label", "Sale", 40, {0.5f, 0.5f}, {300, 100},
                          Color::White());
    int clicks = 0;
    Subscription counted = sale.onClick.Subscribe([&] { ++clicks; });
    loop.Step();
    EXPECT_EQ(Drive("expect-text SaleButton Sale\ntap text:Sale\n"), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIDriverTest, ATapAPlayerCouldNotMakeFailsAndSaysWhy) {
    // A full-screen panel over the play button, a hidden and a disabled button.
    UIImage& cover = UIFactory::CreateImage(canvas->gameObject(), "Cover", {0.5f, 0.5f},
                                            {1080, 400}, Color::Black());
    shop->SetInteractable(false);
    Button& hidden = UIFactory::CreateButton(canvas->gameObject(), "HiddenButton", "X",
                                             {0.5f, 0.8f}, {100, 100}, Color::White());
    hidden.gameObject().SetActive(false);
    Button& faded = UIFactory::CreateButton(canvas->gameObject(), "FadedButton", "Y", {0.2f, 0.8f},
                                            {100, 100}, Color::White());
    // The object stays active and only its group is transparent, yet it has to be reported as
    // hidden just like the inactive button.
    faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.0f;
    loop.Step();
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"tap PlayButton",
         "t.drive:1: tap PlayButton: 'Canvas/PlayButton' is covered by "
         "'Canvas/Cover'"},
        {"tap ShopButton", "'Canvas/ShopButton' is not interactable"},
        {"# first\n\ntap HiddenButton",
         "t.drive:3: tap HiddenButton: 'Canvas/HiddenButton' is "
         "hidden"},
        {"expect-visible FadedButton", "'Canvas/FadedButton' is hidden"},
        {"tap Nothing/PlayButton", "no object 'Nothing/PlayButton'"},
        {"tap text:Shop later", "no visible button reads 'Shop later'"},
        {"expect-text ShopButton Shop later", "'Canvas/ShopButton' reads 'Shop now'"},
        {"wait-visible HiddenButton 0.5",
         "timed out after 0.5 s: 'Canvas/HiddenButton' is "
         "hidden"},
        {"wait-scene Elsewhere 0.25", "timed out after 0.25 s: the scene is"},
        {"expect-hidden PlayButton", "'Canvas/PlayButton' is visible"},
        {"wait-hidden text:Shop now 0.1", "timed out after 0.1 s: 'Canvas/ShopButton' is visible"},
    };
    for (const Case& c : cases) {
        const std::string failure = Drive(c.script);
        EXPECT_NE(failure.find(c.failure), std::string::npos) << c.script << ": " << failure;
    }
    // The scripts above share these counters, so a single click that slipped through any failing
    // tap would show here.
    EXPECT_EQ(playClicks + shopClicks, 0);
    // A game-time wait in a paused game ends with a failure instead of holding the run.
    Time::SetTimeScale(0.0f);
    EXPECT_NE(Drive("wait 1").find("game time stood still"), std::string::npos);
    // The scale is global; left at 0 it would also apply to the scripts below.
    Time::SetTimeScale(1.0f);
    // Once the cover goes, the same tap works; a later line never runs after a failure.
    cover.gameObject().SetActive(false);
    loop.Step();
    EXPECT_NE(Drive("tap PlayButton\ntap Nothing\ntap PlayButton").find("t.drive:2:"),
              std::string::npos);
    EXPECT_EQ(playClicks, 1);
}

TEST_F(UIDriverTest, WaitsForWidgetsAndWritesPreferences) {
    play->gameObject().SetActive(false);
    // The button appears after a second of game time; the script waits for it and taps.
    auto show = loop.engine().StartRoutine([](GameObject* o) -> Routine {
        // The object comes in as a parameter, which is copied into the coroutine frame. A capture
        // would live in the temporary lambda, which is gone by the time the wait resumes.
        co_await WaitSeconds(1.0);
        o->SetActive(true);
    }(&play->gameObject()));
    test::TempFolder folder;
    PreferenceStore::OpenInstance(folder.path / "prefs.sqlite");
    PreferenceStore::Instance().SetInt("coins", 7);
    const std::string prefs = (folder.path / "prefs.json").string();
    // expect-hidden passes for an inactive object and also for a name that matches nothing. The 3
    // s limit leaves room for the 1 s delay. quit ends the script as a success, so the last tap,
    // which would fail, does not run.
    EXPECT_EQ(Drive("expect-hidden PlayButton\nexpect-hidden NoSuchThing\n"
                    "wait-visible PlayButton 3\ntap PlayButton\ndump-prefs " +
                    prefs + "\nquit\ntap Nothing"),
              "");
    EXPECT_EQ(playClicks, 1);
    std::ifstream in(prefs);
    std::stringstream json;
    json << in.rdbuf();
    EXPECT_NE(json.str().find("\"coins\": 7"), std::string::npos) << json.str();
}

TEST_F(UIDriverTest, TypesIntoTheFieldATapFocused) {
    RectTransform& rt =
        UIFactory::CreateRect(canvas->gameObject(), "Email", {0.5f, 0.8f}, {800, 120});
    rt.gameObject().AddComponent<UIImage>();
    InputField& field = rt.gameObject().AddComponent<InputField>();
    loop.Step();
    // type names no target, so the tap has to come first to give the field focus. The quotes
    // around the typed text do not reach the field.
    EXPECT_EQ(Drive("tap Email\ntype \"ann lee@x.io\"\nexpect-text Email ann lee@x.io"), "");
    EXPECT_EQ(field.text(), "ann lee@x.io");
}

TEST_F(UIDriverTest, DragMovesThePointerFromTopLeftScreenPixels) {
    // A drag from the top of the screen to the play button clicks nothing (it never pressed
    // the button) and ends where it was told to.
    EXPECT_EQ(Drive("drag 270 10 270 480 0.5"), "");
    EXPECT_EQ(playClicks, 0);
    // Scripts count y down from the top, while Input counts it up from the bottom, hence the
    // subtraction from the screen height of 960. The end point is the middle of the screen, where
    // the play button is anchored.
    EXPECT_EQ(Input::MousePosition(), glm::vec2(270, 960 - 480));
}

}  // namespace
