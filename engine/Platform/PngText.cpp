/*
 * Stores a keyword and its text in a PNG as a compressed chunk and reads it back. WithText
 * compresses the text, frames it with length, type and CRC, and inserts it ahead of the closing
 * chunk. Find walks the chunks from the signature on, checks each length against the file before
 * using the data, then verifies and inflates the first match. Find reports failure through its
 * result, while WithText logs it and returns the picture as it came.
 */
#include "engine/Platform/PngText.h"

#include "engine/Core/Log.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace ds {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// PNG chunk lengths are at most 2^31 - 1.
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFFu;

// PNG integers are big-endian: the bytes 00 00 01 02 read as 258.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

bool HasSignature(std::span<const std::uint8_t> png) {
    return png.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), png.begin());
}

// Inflates a zlib stream into at most maxOut bytes; false when it is broken or too long.
PngText::Status Inflate(std::span<const std::uint8_t> in, std::size_t maxOut, std::string& out) {
    // Zeroed allocator fields make zlib use its own defaults.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return PngText::Status::Damaged;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    std::array<char, 16384> buffer;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&z, Z_NO_FLUSH);
        // Running out of input also lands here when inflate can make no progress and returns
        // Z_BUF_ERROR.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            return PngText::Status::Damaged;
        }
        const std::size_t produced = buffer.size() - z.avail_out;
        // Tested before the append, so the text never grows past the limit. With a limit of 20000,
        // a first full buffer of 16384 fits and a second, making 32768, gives TooLarge; a text of
        // exactly the limit passes.
        if (out.size() + produced > maxOut) {
            inflateEnd(&z);
            return PngText::Status::TooLarge;
        }
        out.append(buffer.data(), produced);
        // No progress without the stream's end: the data stops early.
        if (rc == Z_OK && produced == 0 && z.avail_in == 0) {
            inflateEnd(&z);
            return PngText::Status::Damaged;
        }
    }
    inflateEnd(&z);
    return PngText::Status::Found;
}

PngText::Result Fail(PngText::Status status, std::string reason) {
    return {status, {}, std::move(reason)};
}

}  // namespace

std::vector<std::uint8_t> PngText::WithText(std::vector<std::uint8_t> png, std::string_view keyword,
                                            std::string_view text) {
    // An IEND chunk has no data: 4 bytes of length, 4 of type and 4 of CRC. The comparison below
    // skips the length to reach the type.
    constexpr std::size_t kIendSize = 12;
    if (!HasSignature(png) || png.size() < kSignature.size() + kIendSize ||
        std::memcmp(png.data() + png.size() - kIendSize + 4, "IEND", 4) != 0 || keyword.empty() ||
        keyword.size() > kMaxKeyword) {
        Log::Error("PngText: not adding a text chunk to this picture");
        return png;
    }
    // compressBound gives the worst case; compress2 then sets packedSize to the bytes really
    // written, and the vector is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(text.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK) {
        Log::Error("PngText: compressing the text failed");
        return png;
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> chunk;
    chunk.reserve(12 + keyword.size() + 2 + packed.size());
    // The length field counts the data alone: a 2-byte keyword and 10 packed bytes give 2 + 2 + 10
    // = 14, in a chunk of 26 bytes.
    AppendU32(chunk, static_cast<std::uint32_t>(keyword.size() + 2 + packed.size()));
    const std::size_t typeAt = chunk.size();
    chunk.insert(chunk.end(), {'z', 'T', 'X', 't'});
    chunk.insert(chunk.end(), keyword.begin(), keyword.end());
    chunk.push_back(0);  // keyword terminator
    chunk.push_back(0);  // compression method: zlib
    chunk.insert(chunk.end(), packed.begin(), packed.end());
    // The CRC covers type and data but not the length, so it starts at typeAt.
    const uLong crc = crc32(0L, chunk.data() + typeAt, static_cast<uInt>(chunk.size() - typeAt));
    AppendU32(chunk, static_cast<std::uint32_t>(crc));
    png.insert(png.end() - kIendSize, chunk.begin(), chunk.end());
    return png;
}

PngText::Result PngText::Find(std::span<const std::uint8_t> png, std::string_view keyword,
                              std::size_t maxText) {
    if (!HasSignature(png))
        return Fail(Status::NotPng, "not a PNG file");
    std::size_t at = kSignature.size();
    bool sawHeader = false;
    while (true) {
        // The position never passes the end of the file, so this subtraction cannot wrap; 12 bytes
        // is the smallest chunk.
        if (png.size() - at < 12)
            return Fail(Status::NotPng, "the PNG file is truncated");
        const std::uint32_t length = ReadU32(png.data() + at);
        const std::uint8_t* type = png.data() + at + 4;
        // Subtracting from the size avoids a sum that could overflow. At position 8 of a 100-byte
        // file, a length of up to 80 is accepted.
        if (length > kMaxChunk || png.size() - at - 12 < length)
            return Fail(Status::NotPng, "the PNG file is truncated");
        const std::uint8_t* data = type + 4;
        if (!sawHeader && std::memcmp(type, "IHDR", 4) != 0)
            return Fail(Status::NotPng, "not a PNG file (no header chunk first)");
        sawHeader = true;
        if (std::memcmp(type, "IEND", 4) == 0)
            return Fail(Status::Missing, "no replay data in this picture");
        // The search for the terminator covers the longest keyword plus one byte and stays inside
        // the chunk. An empty chunk gives null and is passed over.
        const std::size_t keyLength = std::min<std::size_t>(length, kMaxKeyword + 1);
        const std::uint8_t* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, keyLength));
        if (std::memcmp(type, "zTXt", 4) == 0 && nul != nullptr &&
            std::string_view(reinterpret_cast<const char*>(data),
                             static_cast<std::size_t>(nul - data)) == keyword) {
            // The CRC follows the data, and the length check above has shown that it lies in the
            // file.
            const std::uint32_t stored = ReadU32(data + length);
            const uLong crc = crc32(0L, type, length + 4);
            if (stored != static_cast<std::uint32_t>(crc))
                return Fail(Status::Damaged, "the replay data is damaged (checksum mismatch)");
            const std::size_t headerSize = static_cast<std::size_t>(nul - data) + 2;
            // The length is tested first, because a keyword that ends the chunk has no compression
            // byte to read.
            if (length < headerSize || nul[1] != 0)
                return Fail(Status::Damaged, "the replay data uses an unknown compression");
            Result result;
            result.status = Inflate({data + headerSize, length - headerSize}, maxText, result.text);
            // Fail builds a new result, so text inflated before the failure is not handed out.
            if (result.status == Status::TooLarge)
                return Fail(Status::TooLarge, "the replay data is too large");
            if (result.status != Status::Found)
                return Fail(Status::Damaged, "the replay data is damaged (bad compression)");
            return result;
        }
        // Moves past length, type, data and CRC; the walk ends at IEND or where the file runs
        // short.
        at += 12 + static_cast<std::size_t>(length);
    }
}

}  // namespace ds
