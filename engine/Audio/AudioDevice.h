#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ds {

class AudioClip;

// One start of a clip on a channel, as it was asked for.
struct AudioPlayEvent {
    std::string clip;
    int channel = -1;
    float volume = 1.0f;
    bool loop = false;
    // False when there was no output device and the start was only recorded.
    bool audible = false;
};

// The sound output (SDL_mixer) and its channels. Every start is recorded (tests read them back,
// in order). When no output opens (no sound device, or a headless machine) this is logged once
// and starts are still recorded, so the game runs the same without sound.
class AudioDevice {
public:
    enum class Output { System, None };

    // The process-wide device; the output is opened on first use.
    static AudioDevice& Instance();

    explicit AudioDevice(Output output = Output::System);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool HasOutput() const { return opened; }

    // A mixer channel of its own for one player; give it back when the player goes.
    int AcquireChannel();
    void ReleaseChannel(int channel);

    // Starts a clip from its beginning on a channel, cutting off what played there.
    void Play(int channel, const AudioClip& clip, float volume, bool loop);
    void Stop(int channel);

    // Seconds on the clock that players time their clips by: the frame loop's unscaled time, so
    // that a test clock decides when a clip has ended.
    double Now() const;
    void SetClock(std::function<double()> clock);

    std::vector<AudioPlayEvent> Played() const;
    void ClearPlayed();

private:
    void Open();

    bool opened = false;
    std::vector<bool> channelsInUse;
    int mixerChannels = 0;
    std::function<double()> clockFunction;
    mutable std::mutex recordMutex;
    std::vector<AudioPlayEvent> played;
};

}  // namespace ds
