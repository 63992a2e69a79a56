#include "engine/Audio/ClipLength.h"

#include <SDL.h>

#include <cstring>

namespace ds {

namespace {

std::uint64_t ReadLe(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool StartsWith(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// SDL's own reader handles every WAV encoding it can play (PCM, float, ADPCM, ...).
std::optional<double> WavLength(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr)
        return std::nullopt;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr)
        return std::nullopt;
    SDL_FreeWAV(buffer);
    const int frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (spec.freq <= 0 || frameBytes <= 0)
        return std::nullopt;
    return static_cast<double>(length) / frameBytes / spec.freq;
}

// Ogg Vorbis: the sample rate from the identification header on the first page, the sample count
// from the granule position of the last page.
std::optional<double> OggLength(std::span<const std::uint8_t> b) {
    constexpr std::size_t kPageHeader = 27;
    if (b.size() < kPageHeader + 1)
        return std::nullopt;
    const std::size_t segments = b[26];
    std::size_t packet = kPageHeader + segments;
    // The identification packet: type 1, "vorbis", version, channels, rate.
    if (packet + 16 > b.size() || b[packet] != 1 || !StartsWith(b, packet + 1, "vorbis"))
        return std::nullopt;
    const auto rate = static_cast<double>(ReadLe(b, packet + 12, 4));
    if (rate <= 0)
        return std::nullopt;
    for (std::size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
        if (StartsWith(b, at, "OggS")) {
            const std::uint64_t granule = ReadLe(b, at + 6, 8);
            if (granule == ~std::uint64_t{0})
                continue;  // a page on which no packet ends
            return static_cast<double>(granule) / rate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> ClipLengthSeconds(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE"))
        return WavLength(bytes);
    if (StartsWith(bytes, 0, "OggS"))
        return OggLength(bytes);
    return std::nullopt;
}

}  // namespace ds
