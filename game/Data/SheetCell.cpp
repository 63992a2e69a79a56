/*
 * Turns the text of a sheet cell into an integer, a float or a colour, and throws
 * std::invalid_argument when the text does not fit. Both number conversions trim the text and drop
 * a plus sign through one helper, then demand that from_chars consumes everything left. Nothing
 * here depends on the locale.
 */
#include "game/Data/SheetCell.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace game {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Strips white space and a leading '+' (from_chars takes only '-').
std::string_view Number(std::string_view text) {
    text = SheetCell::Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and read as -5. The empty result makes the
        // callers reject it.
        if (!text.empty() && text.front() == '-')
            return {};
    }
    return text;
}

std::invalid_argument NotA(std::string_view what, std::string_view text) {
    return std::invalid_argument(fmt::format("'{}' is not {}", text, what));
}

}  // namespace

std::string_view SheetCell::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string SheetCell::Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

int SheetCell::ToInt(std::string_view text) {
    const std::string_view digits = Number(text);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" yields 12 with `end` short
    // of the text's end. A value beyond the int range comes back through `error`.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw NotA("an integer", text);
    }
    return value;
}

float SheetCell::ToFloat(std::string_view text) {
    const std::string_view digits = Number(text);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(value)) {
        throw NotA("a number", text);
    }
    return value;
}

ds::Color SheetCell::ToColor(std::string_view text) {
    if (auto color = ds::Color::FromHtml(text))
        return *color;
    throw NotA("an HTML colour", text);
}

}  // namespace game
