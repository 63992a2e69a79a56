// Feeds arbitrary text to the palette-table parser and resolves palettes from the result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/Data/ColorPaletteProvider.h"
#include "game/Data/SheetTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

// The provider is one shared instance, so palettes can carry over from run to run. SheetTableError
// is the accepted refusal, while another exception type would escape and end the process. The
// lookups run after a refusal too, on whatever palettes the provider then holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& provider = game::ColorPaletteProvider::Instance();
    try {
        provider.ParseColorPaletsJSON(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const game::SheetTableError&) {
    }
    for (const auto& palette : provider.BonusColorPalettes()) {
        (void)provider.FindForLevel(true, palette.paletteId);
        (void)provider.CrazyCoolForHoles(palette.holeCount);
    }
    return 0;
}
