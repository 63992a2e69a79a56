// Feeds arbitrary text to the store items and loop-pack table readers and to the stored-number
// readers; none may crash, hang or read out of bounds.
#include "engine/Core/Log.h"
#include "game/Data/DateTicks.h"
#include "game/Data/GameConfiguration.h"
#include "game/Data/StoreTableParser.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const game::GameConfiguration& Configuration() {
    static const game::GameConfiguration configuration = [] {
        auto loaded = game::GameConfiguration::Load();
        return loaded ? *loaded : game::GameConfiguration{};
    }();
    return configuration;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ds::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::size_t unlocks = 0;
    const auto items = game::StoreTableParser::ParseStoreItems(
        text, Configuration(), [&](const std::string&) { ++unlocks; }, size % 2 == 0);
    if (items && unlocks > items->size())
        __builtin_trap();
    const auto loops = game::StoreTableParser::ParseStoreLoops(text);
    if (loops.has_value() != items.has_value())
        __builtin_trap();

    // The same bytes as a game configuration and a stored date.
    const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_discarded())
        (void)game::GameConfiguration::FromJson(json);
    const auto date = game::DateTicks::Parse(std::string(text));
    if (date && game::DateTicks::FromDateTime(*date) < 0)
        __builtin_trap();
    return 0;
}
