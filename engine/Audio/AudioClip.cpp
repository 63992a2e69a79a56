/*
 * Turns the bytes of a WAV or Ogg Vorbis file into a shared clip. Both Load overloads end in
 * FromBytes, which measures the length first and decodes samples only when the device has an
 * output, so a clip made without one still has a length but a null chunk.
 */
#include "engine/Audio/AudioClip.h"

#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/ClipLength.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Assets.h"

#include <SDL_mixer.h>

#include <optional>

namespace ds {

AudioClip::AudioClip(std::string name, double length, Mix_Chunk* chunk)
    : clipName(std::move(name)), seconds(length), samples(chunk) {}

AudioClip::~AudioClip() {
    if (samples != nullptr)
        Mix_FreeChunk(samples);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetName) {
    return Load(assetName, AudioDevice::Instance());
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetName, AudioDevice& device) {
    const std::optional<std::vector<std::uint8_t>> bytes = Assets::LoadBytes(assetName);
    if (!bytes)
        return nullptr;  // Assets has logged the missing file
    return FromBytes(assetName, *bytes, device);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name,
                                                std::span<const std::uint8_t> bytes,
                                                AudioDevice& device) {
    // Measured from the file bytes, not the decoded chunk, so the length is the same with or
    // without an output.
    const std::optional<double> length = ClipLengthSeconds(bytes);
    if (!length) {
        Log::Error("Audio: '{}' is not a WAV or Ogg Vorbis clip", name);
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (device.HasOutput()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes SDL_mixer close rw itself, even when decoding fails.
        chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk == nullptr) {
            Log::Error("Audio: could not decode '{}' ({})", name, Mix_GetError());
            return nullptr;
        }
    }
    // The constructor is private, so make_shared cannot call it. The clip now owns the chunk.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), *length, chunk));
}

}  // namespace ds
