#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace ds {

// The playing time in seconds of a WAV or Ogg Vorbis file, read from its headers without an audio
// device; nullopt when the bytes are neither or are damaged.
std::optional<double> ClipLengthSeconds(std::span<const std::uint8_t> bytes);

}  // namespace ds
