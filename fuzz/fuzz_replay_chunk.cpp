// Feeds arbitrary bytes to the replay reader: as a whole PNG file (the chunk walk and inflate),
// and as the text of a well-formed chunk (the log's checks). It must read or refuse each, never
// crash, and a log it reads must survive writing and reading again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/PngText.h"
#include "fuzz/FuzzSupport.h"
#include "game/Managers/GalleryManager.h"
#include "game/Scenes/PaintingReplay.h"

namespace {

const std::vector<std::uint8_t>& PlainPng() {
    static const std::vector<std::uint8_t> png = ds::ImageCodec::EncodePng(ds::Image(4, 4));
    return png;
}

void CheckRoundTrip(const game::ThrowLog& log) {
    std::string error;
    const auto again = game::ThrowLog::FromJson(log.ToJson(), error);
    if (!again || again->ToJson() != log.ToJson())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto log = game::PaintingReplay::ReadLogFromPng(bytes, error))
        CheckRoundTrip(*log);
    else if (error.empty() || error.find('\n') != std::string::npos)
        std::abort();

    const std::vector<std::uint8_t> png =
        ds::PngText::WithText(PlainPng(), game::GalleryManager::kRecipeKeyword, bytes);
    const std::string_view wrapped(reinterpret_cast<const char*>(png.data()), png.size());
    error.clear();
    if (const auto log = game::PaintingReplay::ReadLogFromPng(wrapped, error))
        CheckRoundTrip(*log);
    else if (error.empty())
        std::abort();
    return 0;
}
