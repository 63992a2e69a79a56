#pragma once

#include "engine/Core/Component.h"

#include <memory>

namespace ds {

class AudioClip;
class AudioDevice;

// A player on a game object: one mixer channel, the clip it plays and at what volume. A clip has
// ended once its length has passed on the device's clock. Disabling or destroying the player
// stops its sound.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;

    AudioSource();
    explicit AudioSource(AudioDevice& device);
    ~AudioSource() override;

    // Starts `clip` from its beginning, cutting off what this player was playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // The mixer channel, or -1 before the first play.
    int channel() const { return channelId; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseChannel();

    AudioDevice* device;
    int channelId = -1;
    bool playing = false;
    double startedAt = 0.0;
    double playLength = 0.0;
};

}  // namespace ds
