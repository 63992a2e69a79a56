/*
 * Plays a clip on a channel taken at the first Play and kept until the player is destroyed.
 * Whether it still plays is worked out from the device's clock and the clip's length, not asked of
 * the mixer, so the answer does not depend on an output.
 */
#include "engine/Audio/AudioSource.h"

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

namespace ds {

AudioSource::AudioSource() : AudioSource(AudioDevice::Instance()) {}

AudioSource::AudioSource(AudioDevice& audioDevice) : device(&audioDevice) {}

AudioSource::~AudioSource() {
    ReleaseChannel();
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("Audio: player on '{}' has no clip to play", gameObject().name());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Audio: player on '{}' is disabled and cannot play", gameObject().name());
        return;
    }
    if (channelId < 0)
        channelId = device->AcquireChannel();
    device->Play(channelId, *clip, volume, loop);
    playing = true;
    startedAt = device->Now();
    playLength = clip->length();
}

void AudioSource::Stop() {
    if (playing)
        device->Stop(channelId);
    playing = false;
}

bool AudioSource::isPlaying() const {
    if (!playing)
        return false;
    // A 2.5 second clip started at 10.0 counts as playing until the clock reads 12.5.
    return loop || device->Now() < startedAt + playLength;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseChannel();
}

void AudioSource::ReleaseChannel() {
    if (channelId >= 0)
        device->ReleaseChannel(channelId);
    // OnDestroy and the destructor both come here; -1 makes the second call harmless.
    channelId = -1;
    playing = false;
}

}  // namespace ds
