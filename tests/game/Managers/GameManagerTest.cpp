/*
 * Runs a real GameManager in a scene of plain parts and checks what a play session shows, counts,
 * logs and saves, from the first tutorial text to the return to the menu. A test shapes the level
 * row and the fake services, calls Build, and then drives the session with Touch, Counted and
 * stepped time. Outcomes are read from the scene parts, from the records the fakes keep and from
 * ProgressHelper. The level table and the progress are shared singletons, so table cases call
 * Reset before they prepare the next session, and what the session decides at its start has to be
 * set before Build.
 */
#include <gtest/gtest.h>

#include "engine/Core/Screen.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/ColorPaletteProvider.h"
#include "game/Data/RemoteKeys.h"
#include "game/Localization/Localization.h"
#include "game/Utils/AndroidBackButton.h"
#include "tests/game/Managers/SessionFixture.h"

namespace game::test {
namespace {

// Fills the goal into the localized text, so "{0}" with a goal of 12 becomes "12". A text without
// the placeholder makes find return npos and replace throw, which fails the test instead of
// comparing a wrong string.
std::string Expected(const std::string& key, int goal) {
    std::string text = Localization::Instance().GetString(key);
    text.replace(text.find("{0}"), 3, std::to_string(goal));
    return text;
}

using GameManagerTest = SessionFixture;

TEST_F(GameManagerTest, FirstLevelShowsTheTutorialAtOnceOthersAfterFiveSecondsWithoutTouch) {
    struct Case {
        int index;
        int goal;
        bool tutorialAtOnce;
        const char* key;
    };
    // A goal of 1 takes the singular key. Index 4 first shows a plain goal text without the arrow,
    // then switches to the swipe text once the wait is over.
    for (const Case c : {Case{0, 1, true, "game.tutorial.swipeToSwingAndMakeXLoop"},
                         Case{0, 3, true, "game.tutorial.swipeToSwingAndMakeXLoops"},
                         Case{4, 7, false, "game.tutorial.makeXLoops"}}) {
        SCOPED_TRACE(c.index);
        Reset();
        Row(c.index).loopCount = c.goal;
        Build();
        EXPECT_EQ(arrow->activeSelf(), c.tutorialAtOnce);
        EXPECT_EQ(tutorial->text, Expected(c.key, c.goal));
        if (!c.tutorialAtOnce) {
            // Stops just short of five seconds; the 0.4 s after the pause bring the total to 5.2 s
            // and so past the limit.
            loop.StepSeconds(4.8);
            EXPECT_FALSE(arrow->activeSelf());
            // The tutorial timer counts real time, also while paused.
            manager->PauseGame();
            loop.StepSeconds(0.4);
            EXPECT_TRUE(arrow->activeSelf());
            EXPECT_EQ(tutorial->text, Expected("game.tutorial.swipeToSwingAndMakeXLoops", c.goal));
        }
    }
}

TEST_F(GameManagerTest, ANewLoopGoalShowsInTheTutorialOrGoalTextOnShow) {
    // The paint tuner sets the goal after the level has shown its text.
    for (const auto& [index, key] : {std::pair{0, "game.tutorial.swipeToSwingAndMakeXLoops"},
                                     std::pair{4, "game.tutorial.makeXLoops"}}) {
        SCOPED_TRACE(index);
        Reset();
        Row(index).loopCount = 3;
        Build();
        // The text built for 3 loops is already on screen here, so the setter has to rewrite it as
        // well as the goal.
        manager->SetLoopCount(12);
        EXPECT_EQ(Played().loopCount, 12);
        EXPECT_EQ(tutorial->text, Expected(key, 12));
    }
}

TEST_F(GameManagerTest, ATouchHidesTheTutorialForGood) {
    // Called for its side effects: it selects level index 4 and makes it a plain one.
    Row(4);
    Build();
    Touch();
    // Seven seconds outlast the five-second wait, so a timer that the touch had left running would
    // bring the arrow back.
    loop.StepSeconds(7.0);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
}

TEST_F(GameManagerTest, OnlyPressesOnTheGameHideTheTutorial) {
    // The event system comes before Build so that the click below can reach the button as an
    // interface press.
    loop.engine().AddSystem(std::make_unique<ds::EventSystem>());
    ds::Screen::SetSize(540, 960);
    Row(0).loopCount = 3;
    Build();
    ASSERT_TRUE(arrow->activeSelf());
    // A press on an interface element (a dialog, the pause button) is not a press on the game.
    auto& canvas = ds::UIFactory::CreateCanvas("Dialog");
    ds::Button& button = ds::UIFactory::CreateButton(canvas.gameObject(), "Ok", "OK", {0.5f, 0.5f},
                                                     {400, 200}, ds::Color::White());
    // The canvas is laid out before the click, because the button's screen centre is read from its
    // rectangle.
    loop.Step();
    canvas.Rebuild();
    loop.Click(button.gameObject().GetComponent<ds::RectTransform>()->ScreenCenter());
    EXPECT_TRUE(arrow->activeSelf());
    // This press lands at 5, 5 in a corner, away from the button in the middle of the 540 by 960
    // screen, and so counts as a touch on the game.
    Touch();
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(GameManagerTest, OnAFirstRunTheTutorialWaitsForTheConsentDialogs) {
    // Has to be set before Build, since the first level would otherwise show its tutorial at once.
    services->dialogOpen = true;
    Row(0).loopCount = 3;
    Build();
    EXPECT_FALSE(arrow->activeSelf());
    loop.StepSeconds(8.0);
    EXPECT_FALSE(arrow->activeSelf()) << "the 5 s timer waits too";
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    services->dialogOpen = false;
    // The services offer a plain query and no closing event, so the session has to ask again; one
    // frame is enough to notice the change.
    loop.Step();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(tutorial->text, Expected("game.tutorial.swipeToSwingAndMakeXLoops", 3));
    loop.StepSeconds(2.0);
    EXPECT_TRUE(arrow->activeSelf()) << "shown until the player touches the game";
}

TEST_F(GameManagerTest, TutorialTextIsBlackOnLightCanvasesAndWhiteOnDarkOnes) {
    // The two greys lie on either side of the switch: 0.5 still counts as dark and gets white
    // text, 0.6 counts as light and gets black.
    for (const auto& [grey, expected] :
         {std::pair{0.5f, ds::Color{1, 1, 1, 1}}, std::pair{0.6f, ds::Color{0, 0, 0, 1}}}) {
        Reset();
        Row(0).canvasColor = {grey, grey, grey, 1.0f};
        Build();
        loop.StepSeconds(1.2);  // the fade-in has ended
        EXPECT_EQ(tutorial->color.r, expected.r) << grey;
        EXPECT_EQ(tutorial->color.a, 1.0f);
    }
}

TEST_F(GameManagerTest, EnhancedFirstExperienceRaisesShortNormalGoalsBeforeExtraLoops) {
    struct Case {
        LevelType type;
        int goal;
        int expected;
    };
    // The short normal goal of 2 is first raised to 6 and then gains the 3 extra loops, giving 9.
    // A goal of 8 is above the minimum and becomes 11. The bonus level gets neither step and stays
    // at 1.
    for (const Case c : {Case{LevelType::Normal, 2, 6 + 3}, Case{LevelType::Normal, 8, 8 + 3},
                         Case{LevelType::Bonus, 1, 1}}) {
        Reset();
        // Set after Reset, which replaces the services object and with it the remote values.
        services->remote[RemoteKeys::Minimum7LoopsKey] = true;
        LevelData& level = Row(4);
        // Has to follow Row, which sets the daily extra loops back to zero.
        ProgressHelper::Instance().SetDailyRewardPlusLoops(3);
        level.levelType = c.type;
        level.loopCount = c.goal;
        Build();
        EXPECT_EQ(Played().loopCount, c.expected) << c.goal;
        EXPECT_EQ(row->loopCount, c.goal) << "the table row keeps its goal";
    }
}

TEST_F(GameManagerTest, ExtraLoopsDoNotPileUpWhenTheLevelIsLoadedAgain) {
    Row(4).loopCount = 8;
    ProgressHelper::Instance().SetDailyRewardPlusLoops(3);
    // There is no Reset between the loads, so the row and the extra loops carry over. Each load
    // must give 8 + 3 = 11; had the first one written its sum into the row, the second would give
    // 14.
    for (int load = 0; load < 3; ++load) {
        Build();
        EXPECT_EQ(Played().loopCount, 11) << "load " << load;
        loop.engine().LoadSceneNow("MenuScene");
    }
    EXPECT_EQ(row->loopCount, 8);
}

TEST_F(GameManagerTest, FastForwardShowsOnLongLevelsAndFallsBackAtTwoLoopsLeft) {
    // With 11 loops the button is offered; the next test shows that 10 are too few.
    Row(4).loopCount = 11;
    Build();
    ds::GameObject& button = fastForward->gameObject();
    Counted(0);
    EXPECT_FALSE(button.activeSelf()) << "hidden until the tutorial or goal text is gone";
    Touch();
    Counted(1);
    EXPECT_TRUE(button.activeSelf());
    // Stands in for the player's tap: the fake control raises its event and the manager, which
    // subscribed to it, sets the speed.
    fastForward->doubleSpeed.Invoke();
    EXPECT_EQ(ds::Time::TimeScale(), 5.0f);
    // Nine of 11 loops leave two, where the speed drops from 5 to the normal 2 and the control is
    // told once to reset itself.
    Counted(9);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_EQ(ds::Time::TimeScale(), 2.0f);
    EXPECT_EQ(fastForward->setNormalCalls, 1);
}

TEST_F(GameManagerTest, ShortLevelsAndSpecialLevelsHaveNoFastForward) {
    Row(4).loopCount = 10;
    Build();
    Touch();
    Counted(1);
    EXPECT_FALSE(fastForward->gameObject().activeSelf());
    Reset();

    // Row makes the level a normal one, so the special type is set on its result. The same row
    // stays reachable through the fixture's row pointer.
    Row(5).levelType = LevelType::CrazyCool;
    row->loopCount = 20;
    Build();
    loop.Step();
    // Build did hand in both buttons, so an empty reference shows that the session took them out
    // for this level type. Its speed is 1.5 as well, not the 2 of normal levels.
    EXPECT_FALSE(manager->Wiring().FastForwardButton);
    EXPECT_FALSE(manager->Wiring().AddLoopsForRVButton);
    EXPECT_EQ(ds::Time::TimeScale(), 1.5f);
}

TEST_F(GameManagerTest, APauseDuringFastForwardResumesAtFive) {
    Row(4).loopCount = 20;
    Build();
    // Raises the default speed to 5, which the pause must leave alone: resuming reads the speed
    // from there, and the can is switched off and on along with it.
    manager->IncreaseSpeed();
    manager->PauseGame();
    EXPECT_EQ(ds::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(can->enabled());
    manager->ResumeGame();
    EXPECT_EQ(ds::Time::TimeScale(), 5.0f);
    EXPECT_EQ(manager->speed.defaultTimeScale, 5.0f);
    EXPECT_TRUE(can->enabled());
}

TEST_F(GameManagerTest, CompletionFollowsTheGoalAfterTheShortOrLongWindow) {
    struct Case {
        bool longer20;
        LevelType type;
        double window;
    };
    // The long window of 2.3 s needs both the remote flag and a normal level. A bonus level keeps
    // 0.3 s even with the flag set.
    for (const Case c : {Case{false, LevelType::Normal, 0.3}, Case{true, LevelType::Normal, 2.3},
                         Case{true, LevelType::Bonus, 0.3}}) {
        SCOPED_TRACE(c.window);
        Reset();
        services->remote[RemoteKeys::Longer20LoopsKey] = c.longer20;
        services->adReady = true;
        LevelData& level = Row(6);
        level.levelType = c.type;
        level.loopCount = 5;
        Build();
        Touch();
        // Reaching the goal gives the soft completion in the same frame, with confetti and
        // vibration; the full completion follows when the window closes.
        Counted(5);
        EXPECT_TRUE(manager->completion.isSoftLevelComplete);
        EXPECT_EQ(ds::Time::TimeScale(), 1.0f);
        EXPECT_EQ(hud->confetti, 1);
        EXPECT_EQ(services->vibrations, 1);
        // The two steps bracket the end of the window: for 0.3 s the checks fall at about 0.25 s
        // and 0.35 s.
        loop.StepSeconds(c.window - 0.05);
        EXPECT_FALSE(manager->completion.isLevelComplete);
        if (c.longer20 && c.type == LevelType::Normal) {
            EXPECT_TRUE(addLoops->activeSelf()) << "the offer stays during the window";
        }
        loop.StepSeconds(0.1);
        EXPECT_TRUE(manager->completion.isLevelComplete);
        // Outlasts the fake HUD's 3 s end animation, so the painting is captured and saved. The
        // fake save then moves the progress from index 6 to 7.
        loop.StepSeconds(3.5);
        EXPECT_EQ(ProgressHelper::Instance().CurrentLevel(), 7) << "with the painting";
        EXPECT_EQ(services->Count(AnalyticsEventNames::MissionCompleted), 1);
    }
}

TEST_F(GameManagerTest, LoopsOfferAppearsOnceWhenAnAdBecomesReadyAndNeverOnTheFirstLevels) {
    for (const int levelNumber : {3, 4}) {
        SCOPED_TRACE(levelNumber);
        Reset();
        // Level numbers start at 1 and rows at 0, so number 4, the first to get the offer, is row
        // 3.
        LevelData& level = Row(levelNumber - 1);
        level.levelType = LevelType::Normal;
        level.loopCount = 8;
        Build();
        Counted(6);
        EXPECT_FALSE(addLoops->activeSelf()) << "no ad ready";
        services->adReady = true;
        // Ten frames with the ad ready must still log a single impression, so the offer is not
        // raised anew in each frame.
        loop.Step(10);
        EXPECT_EQ(addLoops->activeSelf(), levelNumber > 3);
        EXPECT_EQ(services->Count(AnalyticsEventNames::RVImpression), levelNumber > 3 ? 1 : 0);
    }
}

TEST_F(GameManagerTest, AWatchedVideoInTheWindowAddsTwentyLoopsAndPaintsOn) {
    services->remote[RemoteKeys::Longer20LoopsKey] = true;
    services->adReady = true;
    Row(6).loopCount = 5;
    Build();
    Touch();
    Counted(5);
    // The goal is already reached here, so the reward has to undo the soft completion besides
    // adding 20 to the goal of 5.
    manager->WatchRVForLoops();
    EXPECT_EQ(ds::Time::TimeScale(), 0.0f) << "paused while the video plays";
    ASSERT_TRUE(services->pendingReward);
    services->pendingReward(true);
    EXPECT_EQ(Played().loopCount, 25);
    EXPECT_FALSE(manager->completion.isSoftLevelComplete);
    EXPECT_TRUE(counter->enabled);
    EXPECT_EQ(ds::Time::TimeScale(), 2.0f);
    EXPECT_EQ(services->Count(AnalyticsEventNames::RVWatched), 1);
    // Three seconds outlast the 2.3 s window; a completion countdown still running from before the
    // video would end the level here.
    loop.StepSeconds(3.0);
    EXPECT_FALSE(manager->completion.isLevelComplete);
}

TEST_F(GameManagerTest, AVideoWithoutRewardOrNotShownResumesAndTheLevelCompletes) {
    // The two cases end the pause on different paths. A shown video reports false through its
    // callback, while a refused one returns false at once and never calls back.
    for (const bool shows : {true, false}) {
        Reset();
        services->remote[RemoteKeys::Longer20LoopsKey] = true;
        services->adReady = true;
        services->showsVideo = shows;
        Row(6).loopCount = 5;
        Build();
        Counted(5);
        manager->WatchRVForLoops();
        if (shows)
            services->pendingReward(false);
        EXPECT_FALSE(manager->speed.isGamePaused);
        EXPECT_EQ(Played().loopCount, 5);
        // Longer than the 2.3 s window, which goes on to its end because no loops were added.
        loop.StepSeconds(2.5);
        EXPECT_TRUE(manager->completion.isLevelComplete);
    }
}

TEST_F(GameManagerTest, TheFirstLevelPlaysTheLongEndAnimationThenTheDialogHandsOffToTheMenu) {
    for (const int index : {0, 4}) {
        Reset();
        LevelData& level = Row(index);
        level.loopCount = 2;
        level.unlockData.reset();
        Build();
        Counted(2);
        // Passes the 0.3 s window, so the end animation has begun but is far from over. The
        // optional tells "not played yet" from "played in the short version".
        loop.StepSeconds(0.5);
        ASSERT_TRUE(hud->longAnimation.has_value());
        EXPECT_EQ(*hud->longAnimation, index == 0);
        EXPECT_FALSE(hud->dialogCompletion) << "the dialog waits for the animation";
        loop.StepSeconds(3.0);
        ASSERT_TRUE(hud->dialogCompletion);
        EXPECT_TRUE(LevelHandOff::Current().showClaimScreen);
        // Calling the stored completion is the tap that closes the dialog; the menu then loads in
        // the next frame.
        hud->dialogCompletion();
        loop.Step();
        EXPECT_EQ(services->savedImages, 1);
        EXPECT_EQ(loaded.back(), "MenuScene");
    }
}

// The level advances only together with its painting; the save begins when the painting is
// captured, before the dialog, and the menu (which lists the painting) waits for it.
TEST_F(GameManagerTest, TheLevelAdvancesWithItsSavedPaintingAndTheMenuWaitsForTheSave) {
    services->holdSaves = true;
    Row(4).loopCount = 2;
    // Row does not touch loopCount, so this second call keeps the goal of 2.
    Row(4).unlockData.reset();
    Build();
    std::vector<LevelResult> results;
    auto sub =
        GameManager::OnArtworkSaved.Subscribe([&](const LevelResult& r) { results.push_back(r); });
    Counted(2);
    loop.StepSeconds(0.5);
    ASSERT_TRUE(manager->completion.isLevelComplete);
    EXPECT_FALSE(services->pendingSave) << "nothing to save before the capture";
    loop.StepSeconds(3.0);
    ASSERT_TRUE(hud->dialogCompletion);
    ASSERT_TRUE(services->pendingSave) << "the save began with the capture";
    // The fake has kept the save back, and the level index changes in the same step that settles
    // it.
    EXPECT_EQ(ProgressHelper::Instance().CurrentLevel(), 4);
    hud->dialogCompletion();
    loop.Step(3);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(loaded.empty() || loaded.back() != "MenuScene") << "the menu waits for it";
    // Settles the save by hand: the progress moves to 5, and the first saved image hands back id
    // 1, which reaches the subscriber as the gallery id.
    services->pendingSave();
    loop.Step();
    EXPECT_EQ(ProgressHelper::Instance().CurrentLevel(), 5);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.back(), "MenuScene");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].saved);
    EXPECT_EQ(results[0].galleryId, 1);
}

TEST_F(GameManagerTest, AnUnlockShowsThePopupExceptOnTheLastTableRow) {
    const int rows = static_cast<int>(LevelDataProvider::Instance().Levels().size());
    // Row 5 has a successor and shows the popup; the last row skips it and goes straight to the
    // menu, also without logging a transaction.
    for (const int index : {5, rows - 1}) {
        SCOPED_TRACE(index);
        Reset();
        LevelData& level = Row(index);
        level.loopCount = 1;
        level.unlockData = LevelUnlockData{LevelUnlockType::Canvas, "Star Canvas", {}};
        Build();
        Counted(1);
        // Covers the 0.3 s window and the 3 s animation, after which the dialog is up.
        loop.StepSeconds(4.0);
        ASSERT_TRUE(hud->dialogCompletion);
        const std::size_t loadsBefore = loaded.size();
        // The menu load frees the scene, popup included.
        const ds::Ref<ds::GameObject> popupObject(newItem);
        hud->dialogCompletion();
        loop.Step();
        const bool popup = index < rows - 1;
        EXPECT_EQ(popupObject && popupObject->activeSelf(), popup);
        EXPECT_EQ(services->Count(AnalyticsEventNames::IngameTransaction), popup ? 1 : 0);
        EXPECT_EQ(loaded.size() > loadsBefore, !popup);
        if (popup) {
            // The handlers report through this reference, so it starts as false. The back key has
            // to close the popup and go on to the menu.
            bool handled = false;
            AndroidBackButton::OnAndroidBackButtonPress.Invoke(handled);
            loop.Step();
            EXPECT_TRUE(handled);
            EXPECT_EQ(loaded.back(), "MenuScene");
        }
    }
}

TEST_F(GameManagerTest, BackKeyClosesTheDialogOrAsksToLeave) {
    Row(4);
    Build();
    bool handled = false;
    AndroidBackButton::OnAndroidBackButtonPress.Invoke(handled);
    EXPECT_FALSE(handled) << "left to the exit popup";
    EXPECT_TRUE(exitPopup->activeSelf());

    // The fake counts a save when there is an image to store, so the hand-off gets a small one
    // before the dialog is closed.
    LevelHandOff::Current().artWork = std::make_shared<ds::Image>(4, 4);
    dialog->SetActive(true);
    handled = false;
    // The key is pressed twice within one frame, and the painting must still be saved once.
    AndroidBackButton::OnAndroidBackButtonPress.Invoke(handled);
    AndroidBackButton::OnAndroidBackButtonPress.Invoke(handled);
    loop.Step();
    EXPECT_TRUE(handled);
    EXPECT_EQ(services->savedImages, 1);
    EXPECT_EQ(loaded.back(), "MenuScene");
}

TEST_F(GameManagerTest, MultiHoleBonusLevelPaintsOnePaletteColourPerHole) {
    const ColorPalette* palette = nullptr;
    // Takes the first bonus palette with at least two colours, so that each of the two holes can
    // have its own.
    for (const ColorPalette& p : ColorPaletteProvider::Instance().BonusColorPalettes())
        if (p.colorCount >= 2)
            palette = palette ? palette : &p;
    ASSERT_NE(palette, nullptr);
    LevelData& level = Row(4);
    level.levelType = LevelType::Bonus;
    level.numberOfHoles = 2;
    level.colorpaletteid = palette->paletteId;
    Build();
    // One painter is made per hole. Equal start and end colours mean that a painter keeps its
    // palette colour throughout.
    ASSERT_EQ(can->Painters.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(can->Painters[i]->color1, palette->colors[i]);
        EXPECT_EQ(can->Painters[i]->color2, palette->colors[i]) << "no glide";
    }
    EXPECT_EQ(services->Count(AnalyticsEventNames::MissionStarted), 1);
}

TEST_F(GameManagerTest, TheSelectedSkinWidensByItsShapeOverMoreThanOneHole) {
    struct Case {
        const char* bucket;
        int holes;
        glm::vec3 scale;
    };
    // With one hole the skin keeps scale 1. With more, the factors depend on the skin: bucket8_1
    // grows by 2 along x and 4 along z, and some skins also rise to 1.2 in height.
    const Case cases[] = {
        {"bucket9", 1, {1.0f, 1.0f, 1.0f}},   {"bucket1", 2, {2.0f, 1.0f, 2.0f}},
        {"bucket9_2", 3, {5.0f, 1.0f, 5.0f}}, {"bucket8_1", 2, {2.0f, 1.0f, 4.0f}},
        {"bucket14", 4, {2.1f, 1.0f, 2.1f}},  {"bucket6_1", 2, {2.5f, 1.2f, 2.5f}},
        {"bucket13", 2, {3.0f, 1.2f, 3.0f}},  {"bucket7_2", 2, {4.0f, 1.2f, 4.0f}},
        {"bucket12", 2, {4.0f, 1.2f, 4.0f}},  {"bucket5", 2, {2.0f, 1.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bucket) + " with " + std::to_string(c.holes) + " holes");
        Reset();
        ProgressHelper& progress = ProgressHelper::Instance();
        progress.UnlockItem(c.bucket);
        progress.SetCurrentBucketName(c.bucket);
        LevelData& level = Row(4);
        level.levelType = c.holes > 1 ? LevelType::Bonus : LevelType::Normal;
        level.numberOfHoles = c.holes;
        ds::GameObject* holder = nullptr;
        // Replaced in each pass, because it captures that pass's holder; Build calls it before the
        // pass ends. The template adds nothing, since the test looks at the scale alone.
        configure = [&holder](GameSceneWiring& m) {
            holder = &ds::GameObject::Create("PaintItemPlaceholder");
            m.PaintItemPlaceholder = holder;
            m.PaintingItemTemplates = [](const std::string&) {
                return ds::Template([](ds::GameObject&) {});
            };
        };
        Build();
        ASSERT_EQ(holder->children().size(), 1u);
        const glm::vec3 scale = holder->children()[0]->transform().localScale();
        for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(scale[axis], c.scale[axis]);
    }
}

}  // namespace
}  // namespace game::test
