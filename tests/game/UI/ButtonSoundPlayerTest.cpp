/*
 * Clicks real canvas buttons through the test loop and compares the clips and haptics that the
 * fake devices recorded with the expected lists. The player's type and switches, the global
 * settings and the scene registration each get a turn at deciding what a click produces. The
 * recorded lists keep growing until cleared, so a test that checks several clicks separately
 * clears them in between.
 */
#include "game/UI/ButtonSoundPlayer.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "game/Data/PlayerSettingsManager.h"
#include "game/Scenes/GameScenes.h"
#include "tests/game/Sound/SoundFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Strings = std::vector<std::string>;
using ds::HapticKind;
using Kinds = std::vector<HapticKind>;

class ButtonSoundPlayerTest : public test::SoundFixture {
protected:
    // The order matters: the component is added before the step, so it has had a frame to start,
    // and the canvas is rebuilt before Click asks for the button's screen position.
    ButtonSoundPlayer& MakeButton() {
        canvas = &ds::UIFactory::CreateCanvas("Canvas");
        button = &ds::UIFactory::CreateButton(canvas->gameObject(), "Play", "PLAY", glm::vec2(0.5f),
                                              {400, 150}, ds::Color::White());
        auto& player = button->gameObject().AddComponent<ButtonSoundPlayer>();
        loop.Step();
        canvas->Rebuild();
        return player;
    }
    // Goes through the pointer at the button's centre instead of invoking onClick, so `button`
    // must be set and its canvas laid out beforehand.
    void Click() {
        loop.Click(button->gameObject().GetComponent<ds::RectTransform>()->ScreenCenter());
    }

    ds::Canvas* canvas = nullptr;
    ds::Button* button = nullptr;
};

TEST_F(ButtonSoundPlayerTest, EachClickPlaysOneSoundAndOneHapticAsTheSwitchesSay) {
    struct Case {
        ButtonType type;
        bool sound, vibrate;
        Strings clips;
        Kinds haptics;
    };
    const std::vector<Case> cases{
        {ButtonType::button, true, true, {"Sounds/button.wav"}, {HapticKind::MediumImpact}},
        {ButtonType::tap, true, true, {"Sounds/tap.wav"}, {HapticKind::MediumImpact}},
        {ButtonType::tap, false, true, {}, {HapticKind::MediumImpact}},
        {ButtonType::button, true, false, {"Sounds/button.wav"}, {}},
    };
    ButtonSoundPlayer& player = MakeButton();
    for (const Case& c : cases) {
        // Packs the case into one number for a failure message: the type times 100, plus 10 for
        // sound and 1 for vibration, so both switches on add 11.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.sound * 10 + c.vibrate);
        ds::AudioDevice::Instance().ClearPlayed();
        ds::Haptics::Instance().ClearPlayed();
        // The same player is changed between clicks, after its listener is in place, so the values
        // have to be read at click time and not when subscribing.
        player.buttonType = c.type;
        player.PlaySound = c.sound;
        player.Vibrate = c.vibrate;
        Click();
        EXPECT_EQ(PlayedClips(), c.clips);
        EXPECT_EQ(PlayedHaptics(), c.haptics);
    }
}

TEST_F(ButtonSoundPlayerTest, ResettingTheListenerKeepsOneSoundPerClick) {
    ButtonSoundPlayer& player = MakeButton();
    int otherListener = 0;
    // A foreign listener on the same event: its count of 2 after two clicks shows that
    // ResetListener replaces the player's own subscription and leaves others alone.
    auto sub = button->onClick.Subscribe([&] { ++otherListener; });
    player.ResetListener();
    player.ResetListener();
    Click();
    Click();
    // Two resets followed by two clicks must give two clips. A subscription added without removing
    // the old one would give more, and a lost one none.
    EXPECT_EQ(PlayedClips(), (Strings{"Sounds/button.wav", "Sounds/button.wav"}));
    EXPECT_EQ(otherListener, 2);

    // The player's own switches come first; the game's switches still rule.
    PlayerSettingsManager::SetIsSoundOn(false);
    PlayerSettingsManager::SetIsVibrationOn(false);
    ds::AudioDevice::Instance().ClearPlayed();
    ds::Haptics::Instance().ClearPlayed();
    Click();
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_TRUE(PlayedHaptics().empty());
}

TEST_F(ButtonSoundPlayerTest, OnceTheGameStartsEveryButtonClicksExactlyOnce) {
    // What the game does when it registers its scenes.
    RegisterGameScenes();
    canvas = &ds::UIFactory::CreateCanvas("Canvas");
    // This button gets no ButtonSoundPlayer here, yet a click on it is expected to sound, which
    // covers buttons that rely on the registration alone.
    ds::Button& plain = ds::UIFactory::CreateButton(canvas->gameObject(), "Plain", "OK",
                                                    {0.3f, 0.5f}, {300, 150}, ds::Color::White());
    button = &ds::UIFactory::CreateButton(canvas->gameObject(), "Own", "TAP", {0.7f, 0.5f},
                                          {300, 150}, ds::Color::White());
    // An explicit player must keep its tap sound and must not be joined by a second one, which
    // would add an extra clip and haptic.
    button->gameObject().AddComponent<ButtonSoundPlayer>().buttonType = ButtonType::tap;
    loop.Step();
    canvas->Rebuild();
    loop.Click(plain.gameObject().GetComponent<ds::RectTransform>()->ScreenCenter());
    Click();
    EXPECT_EQ(PlayedClips(), (Strings{"Sounds/button.wav", "Sounds/tap.wav"}));
    EXPECT_EQ(PlayedHaptics(), (Kinds{HapticKind::MediumImpact, HapticKind::MediumImpact}));
}

}  // namespace
}  // namespace game
