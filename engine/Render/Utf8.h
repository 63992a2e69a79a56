#pragma once

#include <string>
#include <string_view>

namespace ds {

// Decodes UTF-8; malformed, overlong or surrogate sequences become U+FFFD, one per bad byte run.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace ds
