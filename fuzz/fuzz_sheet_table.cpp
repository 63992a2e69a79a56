// Feeds arbitrary text to the sheet-table reader and walks every cell of what it accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/Data/SheetCell.h"
#include "game/Data/SheetTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const game::SheetTable table = game::SheetTable::Parse(text);
        for (std::size_t r = 0; r < table.RowCount(); ++r) {
            table.ReadRow(r, "fuzz ", [](const std::string&, const std::string& cell) {
                // Every cell conversion either succeeds or throws a clean error.
                game::SheetCell::ToColor(cell);
            });
            for (const auto& key : table.Keys()) (void)table.Cell(r, key);
        }
    } catch (const game::SheetTableError&) {
    }
    return 0;
}
