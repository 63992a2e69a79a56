/*
 * Converts between float colours and hex text. FromHtml reads the digits in pairs into bytes, and
 * ToHtml brings each component back to a byte, limiting it to 0..255.
 */
#include "engine/Core/Color.h"

#include <cmath>

#include <fmt/format.h>

namespace ds {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int ToByte(float component) {
    // Written as a negation because NaN fails every comparison; a plain "<= 0" test would let it
    // through to lround.
    if (!(component > 0.0f))
        return 0;  // NaN and negatives
    if (component >= 1.0f)
        return 255;
    return static_cast<int>(std::lround(component * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Alpha starts at 255, so the six-digit form gives an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "8F" gives 8 * 16 + 15 = 143.
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHtml() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

}  // namespace ds
