// Feeds arbitrary text to the gallery index reader: it must read or refuse it, never crash, and
// what it reads must survive writing and reading again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/Data/GalleryData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto index =
        game::GalleryData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!index)
        return 0;
    const auto again = game::GalleryData::FromJson(index->ToJson());
    if (!again || again->images != index->images)
        std::abort();
    return 0;
}
