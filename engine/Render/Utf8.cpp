/*
 * Decodes UTF-8 into code points and puts U+FFFD in place of malformed input, so decoding does not
 * fail on bad bytes.
 */
#include "engine/Render/Utf8.h"

namespace ds {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A byte yields at most one code point, so this is enough room for the whole result.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int length = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            cp = c & 0x07;
            min = 0x10000;
        }
        // The length is checked before the continuation bytes are read, so a sequence cut off at
        // the end is never read past.
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= n;
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char cc = s[i + static_cast<std::size_t>(k)];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
            } else {
                // E2 82 AC builds up 0x2, 0x82 and then 0x20AC.
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        // Rejects overlong forms: C0 80 decodes to 0, below the two-byte minimum of 0x80.
        // Surrogates are refused too.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skip the lead byte and any continuation bytes that follow it.
            ++i;
            while (i < n && (s[i] & 0xC0) == 0x80)
                ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace ds
