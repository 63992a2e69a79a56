// Feeds arbitrary bytes to the string-table reader and looks keys up in the result.
#include "engine/Core/Log.h"
#include "game/Localization/Localization.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Text that is not JSON ends the run early. Otherwise the parsed value stands in for every string
// table except the one for pt-BR, and both the keys ReadTable finds and a piece of the raw input
// are looked up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ds::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // With exceptions switched off, bad JSON comes back as a discarded value instead of a throw.
    nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (table.is_discarded())
        return 0;

    game::Localization localization(
        {"pt", "BR"}, [&table](const std::string& assetName) -> std::optional<nlohmann::json> {
            if (assetName == "Localization/pt-BR")
                return std::nullopt;
            return table;
        });
    for (const auto& [key, value] : game::Localization::ReadTable(table)) {
        (void)value;
        (void)localization.GetString(key);
    }
    (void)localization.GetString(text.substr(0, 64));
    return 0;
}
