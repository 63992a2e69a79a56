/*
 * Decodes a table of byte strings and compares each whole result, so both a missing and a surplus
 * U+FFFD fail: a malformed sequence yields one mark, however many bytes it spans.
 */
#include "engine/Render/Utf8.h"

#include <gtest/gtest.h>

namespace ds {
namespace {

struct Utf8Case {
    // Becomes the test's suffix, so it must be unique and use only characters GoogleTest accepts
    // in names.
    const char* name;
    // Filled from a C string literal, so a zero byte would end the input early.
    std::string input;
    std::u32string expected;
};

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, Decodes) {
    EXPECT_EQ(DecodeUtf8(GetParam().input), GetParam().expected);
}

// F4 90 80 80 would give 0x110000, one past the last code point. After E4, the "(" is no
// continuation byte, so it is kept as its own character. "\xFF" and "a" are separate literals
// because a hex escape would take in the "a" as another digit.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode,
                         ::testing::Values(Utf8Case{"Ascii", "Hi!", U"Hi!"},
                                           Utf8Case{"TwoByte", "\xC4\xB0\xC4\x9F\xC5\xA1", U"İğš"},
                                           Utf8Case{"ThreeByte", "\xE4\xBD\xA0\xE5\xA5\xBD",
                                                    U"你好"},
                                           Utf8Case{"FourByte", "\xF0\x9F\x8E\xA8", U"\U0001F3A8"},
                                           Utf8Case{"LoneContinuation", "a\x80z", U"a\uFFFDz"},
                                           Utf8Case{"TruncatedAtEnd", "ok\xE4\xBD", U"ok\uFFFD"},
                                           Utf8Case{"BadContinuation", "\xE4(x", U"\uFFFD(x"},
                                           Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD"},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80!", U"\uFFFD!"},
                                           Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD"},
                                           Utf8Case{"InvalidLeadByte",
                                                    "\xFF"
                                                    "a",
                                                    U"\uFFFDa"}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace ds
