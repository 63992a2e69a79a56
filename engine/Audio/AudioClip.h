#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace ds {

class AudioDevice;

// A sound loaded from a WAV or Ogg Vorbis file: its length, and its samples in the output's
// format when the device has an output.
class AudioClip {
public:
    // Loads a built-in asset by name ("Sounds/button.wav"); null, with an error line, when it is
    // missing or not a clip that can be played.
    static std::shared_ptr<AudioClip> Load(const std::string& assetName, AudioDevice& device);
    static std::shared_ptr<AudioClip> Load(const std::string& assetName);
    static std::shared_ptr<AudioClip> FromBytes(std::string name,
                                                std::span<const std::uint8_t> bytes,
                                                AudioDevice& device);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return clipName; }
    // Seconds the clip plays for.
    double length() const { return seconds; }
    // The decoded samples; null without an output device.
    Mix_Chunk* chunk() const { return samples; }

private:
    AudioClip(std::string name, double length, Mix_Chunk* chunk);

    std::string clipName;
    double seconds = 0.0;
    Mix_Chunk* samples = nullptr;
};

}  // namespace ds
