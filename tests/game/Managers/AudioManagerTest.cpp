/*
 * Checks sound playback through the shared audio manager and its three players. A sound name is
 * looked up in the loaded table, its clip goes to a player, and the audio device records what was
 * played, so the tests can compare both the device's record and the clips the players hold. The
 * tests depend on call order, because the choice of player depends on which ones are still busy.
 * Later tests cover the sound setting, the pause event from the services layer and the manager's
 * life across scene loads.
 */
#include "game/Managers/AudioManager.h"

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "game/Data/PlayerSettingsManager.h"
#include "game/Services/NVPCore.h"
#include "game/Services/NullServices.h"
#include "game/Services/ServicesSdk.h"
#include "game/Support/NVPManager.h"
#include "tests/game/Sound/SoundFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Strings = std::vector<std::string>;

class AudioManagerTest : public test::SoundFixture {
protected:
    // The clip each of the three players holds ("" for none).
    static Strings PlayerClips() {
        // Clips are listed in player order, so the position in the result tells which player took
        // a sound.
        Strings clips;
        for (ds::AudioSource* p : AudioManager::Instance().soundAudioSources)
            clips.push_back(p->clip ? p->clip->name() : "");
        return clips;
    }
    static double Length(const std::string& sound) {
        // at() throws for a name that was not loaded, so a misspelt sound fails the test instead
        // of giving a length of zero.
        return AudioManager::Instance().soundClips.at(sound).clip->length();
    }
};

TEST_F(AudioManagerTest, LoadsEverySoundOfTheAssetWithItsClip) {
    AudioManager& audio = AudioManager::Instance();
    for (const char* name : {"button", "tap", "artwork", "levelComplete", "newUnlock", "buyAlt"}) {
        // This has to be an ASSERT, because at() on the next line throws if the name is missing.
        ASSERT_TRUE(audio.soundClips.contains(name)) << name;
        EXPECT_NE(audio.soundClips.at(name).clip, nullptr) << name;
    }
    struct Case {
        void (AudioManager::*shortcut)();
        const char* clip;
    };
    for (const Case& c : {Case{&AudioManager::PlaySoundButtonClick, "Sounds/button.wav"},
                          Case{&AudioManager::PlaySoundTapClick, "Sounds/tap.wav"},
                          Case{&AudioManager::PlaySoundArtworkPresentation, "Sounds/artwork.wav"},
                          Case{&AudioManager::PlaySoundLevelComplete, "Sounds/levelComplete.wav"},
                          Case{&AudioManager::PlaySoundNewUnlock, "Sounds/newUnlock.wav"},
                          Case{&AudioManager::PlaySoundBuy, "Sounds/buyAlt.wav"}}) {
        // The record is emptied for each shortcut, so the comparison below also shows that one
        // call plays exactly one clip.
        ds::AudioDevice::Instance().ClearPlayed();
        (audio.*c.shortcut)();
        EXPECT_EQ(PlayedClips(), Strings{c.clip});
    }
}

TEST_F(AudioManagerTest, AFourthSoundWhileThreePlayCutsOffTheFirstPlayer) {
    AudioManager& audio = AudioManager::Instance();
    audio.PlaySound("levelComplete");
    audio.PlaySound("tap");
    audio.PlaySound("newUnlock");
    EXPECT_EQ(PlayerClips(),
              (Strings{"Sounds/levelComplete.wav", "Sounds/tap.wav", "Sounds/newUnlock.wav"}));

    audio.PlaySound("buyAlt");
    EXPECT_EQ(PlayerClips(),
              (Strings{"Sounds/buyAlt.wav", "Sounds/tap.wav", "Sounds/newUnlock.wav"}));
    const auto played = ds::AudioDevice::Instance().Played();
    ASSERT_EQ(played.size(), 4u);
    // Records are in playing order: played[0] is levelComplete on the first player and played[3]
    // is buyAlt. An equal channel means the old sound was replaced and not mixed with the new one.
    EXPECT_EQ(played[3].channel, played[0].channel) << "restarted on player one's channel";
    for (ds::AudioSource* p : audio.soundAudioSources) EXPECT_TRUE(p->isPlaying());
}

TEST_F(AudioManagerTest, AFinishedPlayerIsReusedBeforeCuttingAnyOff) {
    AudioManager& audio = AudioManager::Instance();
    // The scenario only works if tap ends first. These checks stop the test early if the sound
    // files change length.
    ASSERT_LT(Length("tap"), Length("levelComplete"));
    ASSERT_LT(Length("tap"), Length("newUnlock"));
    audio.PlaySound("levelComplete");
    audio.PlaySound("tap");
    audio.PlaySound("newUnlock");
    // Stepping slightly past the end of tap frees the middle player while its two neighbours are
    // still playing.
    loop.StepSeconds(Length("tap") + 0.02);
    ASSERT_FALSE(audio.soundAudioSources[1]->isPlaying());
    ASSERT_TRUE(audio.soundAudioSources[0]->isPlaying());

    audio.PlaySound("button");
    EXPECT_EQ(PlayerClips(),
              (Strings{"Sounds/levelComplete.wav", "Sounds/button.wav", "Sounds/newUnlock.wav"}));
}

TEST_F(AudioManagerTest, SoundOffTouchesNoPlayerAndUnknownNamesAreLogged) {
    AudioManager& audio = AudioManager::Instance();
    PlayerSettingsManager::SetIsSoundOn(false);
    audio.PlaySound("button");
    // The overload that takes a clip skips the name lookup, so it has to respect the sound setting
    // by itself.
    audio.PlaySound(audio.soundClips.at("tap").clip);
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_EQ(PlayerClips(), (Strings{"", "", ""}));

    PlayerSettingsManager::SetIsSoundOn(true);
    test::LogCapture log;
    // This entry exists in the table but has no clip. It must be reported like the unknown name
    // "fanfare", not played as null.
    audio.soundClips["silent"] = AudioManager::LoadedSound{SoundClip{"silent", "", 1.0f}, nullptr};
    for (const char* name : {"fanfare", "silent"}) {
        audio.PlaySound(name);
        EXPECT_TRUE(log.Contains(std::string("Cannot find sound effect with name:") + name +
                                 " in Sounds/GameSounds.json"))
            << name;
    }
    EXPECT_TRUE(PlayedClips().empty());
}

TEST_F(AudioManagerTest, PauseMusicFromTheSdkStopsSoundsOnlyWhenTrue) {
    // The SDK raises its event, the facade passes it on, the manager listens on its own.
    ServicesSdk::Install(std::make_unique<NullServices>());
    ds::GameObject::Create("NVPManager").AddComponent<NVPManager>();
    loop.Step();
    AudioManager& audio = AudioManager::Instance();
    audio.PlaySound("levelComplete");
    audio.PlaySound("newUnlock");

    // The event carries a flag, so its arrival alone must not stop anything: false leaves both
    // sounds running.
    NVPCore::PauseGameMusicEvent.Invoke(false);
    EXPECT_TRUE(audio.soundAudioSources[0]->isPlaying());
    EXPECT_TRUE(audio.soundAudioSources[1]->isPlaying());
    NVPCore::PauseGameMusicEvent.Invoke(true);
    for (ds::AudioSource* p : audio.soundAudioSources) EXPECT_FALSE(p->isPlaying());
    // The installed services are global state and would otherwise carry over into later tests.
    ServicesSdk::Reset();
}

TEST_F(AudioManagerTest, OneManagerSurvivesSceneLoads) {
    ds::Engine& engine = loop.engine();
    engine.RegisterScene("Menu", [] { ds::GameObject::Create("MenuRoot"); });
    engine.RegisterScene("WithOwnManager",
                         [] { ds::GameObject::Create("SceneAudio").AddComponent<AudioManager>(); });
    // The reference is kept across both loads, and the address comparisons below show that the
    // same object survives, not an equal replacement.
    AudioManager& audio = AudioManager::Instance();
    EXPECT_EQ(audio.gameObject().name(), "AudioManager");

    engine.LoadScene("Menu");
    loop.Step();
    ASSERT_TRUE(AudioManager::Exists());
    EXPECT_EQ(&AudioManager::Instance(), &audio);
    // Living in the persistent scene is what keeps the manager's object when "Menu" replaces the
    // current scene.
    EXPECT_EQ(&audio.gameObject().scene(), &engine.PersistentScene());

    engine.LoadScene("WithOwnManager");
    loop.Step(2);
    EXPECT_EQ(&AudioManager::Instance(), &audio);
    EXPECT_EQ(ds::GameObject::Find("SceneAudio"), nullptr) << "a second manager removes itself";
    // Removing the duplicate must not disable the surviving manager, so it has to play a sound
    // once more.
    audio.PlaySound("tap");
    EXPECT_EQ(PlayedClips(), Strings{"Sounds/tap.wav"});
}

}  // namespace
}  // namespace game
