/*
 * Loads image files on a serial worker: Decode queues a task that checks the file's size, reads it
 * whole and hands the bytes to ImageCodec. Failures on the way become nullopt.
 */
#include "engine/Platform/AsyncImageDecoder.h"

#include "engine/Core/Log.h"
#include "engine/Platform/ImageCodec.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace ds {

namespace {

// Files larger than this are not pictures the game wrote.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

std::optional<Image> ReadAndDecode(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // The error is tested first, because size holds no real length when file_size fails.
    if (error || size > kMaxFileBytes) {
        Log::Warning("Image {} is missing or too large", file.filename().string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives a short read, which sets the stream's fail
    // state and ends here.
    if (!in) {
        Log::Warning("Image {} could not be read", file.filename().string());
        return std::nullopt;
    }
    return ImageCodec::Decode(bytes);
}

}  // namespace

AsyncImageDecoder& AsyncImageDecoder::Instance() {
    static AsyncImageDecoder decoder;
    return decoder;
}

TaskHandle AsyncImageDecoder::Decode(std::filesystem::path file, Callback onDecoded) {
    return worker.Run<std::optional<Image>>(
        [file = std::move(file)] { return ReadAndDecode(file); }, std::move(onDecoded));
}

}  // namespace ds
