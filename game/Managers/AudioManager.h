#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "game/Sound/SoundClip.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ds {
class AudioClip;
class AudioSource;
}  // namespace ds

namespace game {

// Plays the game's named sound effects on three players; at most three overlap. Obeys the
// player's sound switch. One instance, made on first use, survives scene loads.
class AudioManager : public ds::Component {
public:
    static constexpr std::size_t kPlayerCount = 3;

    // An entry of the GameSounds asset with its loaded clip (null when it has none).
    struct LoadedSound {
        SoundClip entry;
        std::shared_ptr<ds::AudioClip> clip;
    };

    // The manager, created on first use on an object "AudioManager" that survives scene loads.
    static AudioManager& Instance();
    static bool Exists() { return instance != nullptr; }

    std::array<ds::AudioSource*, kPlayerCount> soundAudioSources{};
    std::map<std::string, LoadedSound> soundClips;

    void PlaySound(const std::string& soundName);
    // Plays on the first idle player, or cuts off the first one when all three are busy.
    void PlaySound(const std::shared_ptr<ds::AudioClip>& clip);

    void PlaySoundButtonClick() { PlaySound("button"); }
    void PlaySoundTapClick() { PlaySound("tap"); }
    void PlaySoundArtworkPresentation() { PlaySound("artwork"); }
    void PlaySoundLevelComplete() { PlaySound("levelComplete"); }
    void PlaySoundNewUnlock() { PlaySound("newUnlock"); }
    void PlaySoundBuy() { PlaySound("buyAlt"); }

    void StopAllSounds();
    // The game has no background music: the switch is kept but nothing plays.
    void PlayMusic(bool play);

    // The facade reports that an ad takes over the sound (true) or gives it back (false).
    void OnPauseGameMusic(bool pauseMusic);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetUp();
    void LoadSounds();

    static inline AudioManager* instance = nullptr;
    bool isSetUp = false;
    ds::Subscription pauseMusicSubscription;
};

}  // namespace game
