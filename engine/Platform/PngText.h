#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ds {

// Compressed text chunks (zTXt) in PNG files. Other readers skip them, so a picture can carry
// data of the game's own without becoming less of a picture.
class PngText {
public:
    // PNG keywords are 1 to 79 Latin-1 characters.
    static constexpr std::size_t kMaxKeyword = 79;

    enum class Status {
        Found,
        NotPng,    // no PNG signature, or the chunk walk leaves the file
        Missing,   // a well-formed PNG without a chunk of that keyword
        Damaged,   // the chunk's checksum, compression or layout is wrong
        TooLarge,  // the text inflates beyond the caller's limit
    };
    struct Result {
        Status status = Status::Missing;
        std::string text;
        // One line saying what is wrong; empty when found.
        std::string reason;
    };

    // The PNG with a zTXt chunk of keyword and text placed before its IEND chunk. An input
    // that is not a PNG ending in IEND comes back unchanged (and an error is logged).
    static std::vector<std::uint8_t> WithText(std::vector<std::uint8_t> png,
                                              std::string_view keyword, std::string_view text);

    // The text of the first zTXt chunk with that keyword. Only the chunk headers are walked
    // and checked; nothing is allocated beyond maxText bytes of inflated text.
    static Result Find(std::span<const std::uint8_t> png, std::string_view keyword,
                       std::size_t maxText);
};

}  // namespace ds
