/*
 * Turns sound names into playback on a fixed set of audio sources. The instance is created on
 * demand or registers itself in Awake, and SetUp runs once, from Awake or the first play, to add
 * the sources and load the clips. Playing by name finds the clip and passes it to the overload
 * that picks a source. The pause event silences the sources while an ad has the sound.
 */
#include "game/Managers/AudioManager.h"

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Assets.h"
#include "game/Data/PlayerSettingsManager.h"
#include "game/Sound/GameSounds.h"
#include "game/Support/NVPManager.h"

namespace game {

namespace {
const std::string kGameSoundsPath = std::string(GameSounds::kAssetName) + ".json";
}

AudioManager& AudioManager::Instance() {
    if (instance == nullptr) {
        ds::GameObject& object = ds::GameObject::Create("AudioManager");
        ds::Engine::Instance().DontDestroyOnLoad(object);
        // Set before Awake, which waits when this runs while a scene is being built.
        instance = &object.AddComponent<AudioManager>();
    }
    return *instance;
}

void AudioManager::Awake() {
    // A second manager removes its own object before SetUp, so it adds no players and takes no
    // subscription.
    if (instance != nullptr && instance != this) {
        ds::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    ds::Engine::Instance().DontDestroyOnLoad(gameObject());
    SetUp();
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not unregister the manager that is in use.
    if (instance == this)
        instance = nullptr;
}

void AudioManager::SetUp() {
    if (isSetUp)
        return;
    // Set before loading, so a failed load is not repeated on every play.
    isSetUp = true;
    for (ds::AudioSource*& player : soundAudioSources)
        player = &gameObject().AddComponent<ds::AudioSource>();
    LoadSounds();
    // The facade raises this while an ad plays; the event is static, so the order in which the
    // facade and this manager come up does not matter.
    pauseMusicSubscription =
        NVPManager::OnPauseGameMusic.Subscribe([this](bool pause) { OnPauseGameMusic(pause); });
}

void AudioManager::LoadSounds() {
    const std::optional<nlohmann::json> asset = ds::Assets::LoadJson(GameSounds::kAssetName);
    const std::optional<GameSounds> sounds =
        asset ? GameSounds::FromJson(*asset) : std::optional<GameSounds>{};
    if (!sounds)
        return;
    for (const SoundClip& effect : sounds->soundEffects) {
        if (soundClips.contains(effect.name)) {
            ds::Log::Warning("Sound effect {} is listed twice in {}; the first is kept",
                             effect.name, kGameSoundsPath);
            continue;
        }
        LoadedSound sound{effect, nullptr};
        // An entry without a clip path is still stored, with a null clip; playing it ends in the
        // same error as an unknown name.
        if (!effect.clip.empty())
            sound.clip = ds::AudioClip::Load(effect.clip);
        soundClips.emplace(effect.name, std::move(sound));
    }
}

void AudioManager::PlaySound(const std::string& soundName) {
    if (!PlayerSettingsManager::IsSoundOn())
        return;
    // Instance may return a manager whose Awake is still waiting, so the players and clips are
    // made here if needed.
    SetUp();
    const auto found = soundClips.find(soundName);
    if (found == soundClips.end() || !found->second.clip) {
        ds::Log::Error("Cannot find sound effect with name:{} in {}", soundName, kGameSoundsPath);
        return;
    }
    PlaySound(found->second.clip);
}

void AudioManager::PlaySound(const std::shared_ptr<ds::AudioClip>& clip) {
    if (!PlayerSettingsManager::IsSoundOn())
        return;
    SetUp();
    // The first player is the choice when the loop finds no idle one; setting its clip then cuts
    // off its current sound.
    ds::AudioSource* player = soundAudioSources.front();
    for (ds::AudioSource* candidate : soundAudioSources) {
        if (!candidate->isPlaying()) {
            player = candidate;
            break;
        }
    }
    player->clip = clip;
    player->Play();
}

void AudioManager::StopAllSounds() {
    for (ds::AudioSource* player : soundAudioSources) {
        // The players are null until SetUp has run.
        if (player != nullptr)
            player->Stop();
    }
}

void AudioManager::PlayMusic(bool /*play*/) {}

void AudioManager::OnPauseGameMusic(bool pauseMusic) {
    // Only the start of a pause acts: effects cut off here are not resumed when the sound comes
    // back.
    if (pauseMusic)
        StopAllSounds();
}

}  // namespace game
