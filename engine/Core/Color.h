#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ds {

// An RGBA colour with float components in 0..1, compared exactly component by component.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const Color&) const = default;

    // A colour from 8-bit components, each divided by 255.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return Color{1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return Color{0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return Color{}; }

    // Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); nullopt for anything else.
    static std::optional<Color> FromHtml(std::string_view text);
    // "#RRGGBBAA" in upper-case hex, each component rounded to the nearest byte.
    std::string ToHtml() const;
};

}  // namespace ds
