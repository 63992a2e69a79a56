/*
 * Opens the SDL_mixer output, hands out channel numbers and records each start that is asked for.
 * A player acquires a channel, plays on it and releases it. The numbers come from channelsInUse,
 * which works without an output too, while mixerChannels holds how many the mixer really has.
 * recordMutex guards the list of recorded starts and nothing else.
 */
#include "engine/Audio/AudioDevice.h"

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace ds {

namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
}  // namespace

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device(Output::System);
    return device;
}

AudioDevice::AudioDevice(Output output) {
    if (output == Output::System)
        Open();
}

AudioDevice::~AudioDevice() {
    if (!opened)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no sound output ({}); sounds are recorded but not heard",
                     SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        Log::Warning(
            "Audio: could not open the sound output ({}); sounds are recorded but not "
            "heard",
            Mix_GetError());
        // opened stays false on this path, so the destructor will not undo the subsystem start; it
        // has to happen here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    opened = true;
    // A negative count changes nothing and returns how many channels the mixer has now.
    mixerChannels = Mix_AllocateChannels(-1);
    Log::Info("Audio: output open through '{}'", SDL_GetCurrentAudioDriver());
}

int AudioDevice::AcquireChannel() {
    // Takes the lowest free number. With {true, false, true} that is 1; with three in use, find
    // returns end() and the index 3 is the slot push_back adds.
    auto free = std::find(channelsInUse.begin(), channelsInUse.end(), false);
    const int channel = static_cast<int>(free - channelsInUse.begin());
    if (free == channelsInUse.end())
        channelsInUse.push_back(true);
    else
        *free = true;
    // Doubling keeps reallocations rare: handing out channel 8 when the mixer has 8 grows it to
    // 16.
    if (opened && channel >= mixerChannels)
        mixerChannels = Mix_AllocateChannels(std::max(8, mixerChannels * 2));
    return channel;
}

void AudioDevice::ReleaseChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channelsInUse.size()))
        return;
    // Halted before the number is marked free, so the next owner does not inherit this sound.
    Stop(channel);
    channelsInUse[static_cast<std::size_t>(channel)] = false;
}

void AudioDevice::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    const float level = std::clamp(volume, 0.0f, 1.0f);
    bool audible = false;
    if (opened && clip.chunk() != nullptr && channel >= 0 && channel < mixerChannels) {
        // A level of 0.5 becomes 64 of SDL_mixer's 128. It is set before the start so the first
        // samples already have it.
        Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
        audible = Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0) == channel;
        if (!audible)
            Log::Warning("Audio: could not play '{}' ({})", clip.name(), Mix_GetError());
    }
    std::lock_guard lock(recordMutex);
    played.push_back(AudioPlayEvent{clip.name(), channel, level, loop, audible});
}

void AudioDevice::Stop(int channel) {
    if (opened && channel >= 0 && channel < mixerChannels)
        Mix_HaltChannel(channel);
}

double AudioDevice::Now() const {
    return clockFunction ? clockFunction() : Time::UnscaledTime();
}

void AudioDevice::SetClock(std::function<double()> clock) {
    clockFunction = std::move(clock);
}

std::vector<AudioPlayEvent> AudioDevice::Played() const {
    std::lock_guard lock(recordMutex);
    return played;
}

void AudioDevice::ClearPlayed() {
    std::lock_guard lock(recordMutex);
    played.clear();
}

}  // namespace ds
