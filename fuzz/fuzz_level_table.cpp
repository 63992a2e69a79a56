// Feeds arbitrary text to the level-table parser, as the remote refresh would receive it, and
// asks the resulting table for rows inside and past its end.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/Data/LevelDataProvider.h"

namespace {
fuzz::CannedWebClient* gClient = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    auto client = std::make_unique<fuzz::CannedWebClient>();
    gClient = client.get();
    ds::WebClient::SetInstance(std::move(client));
    game::LevelDataProvider::SetEndpointSettings({"https://sheets.test", "id", "key"});
    game::LevelDataProvider::SetProgressSource({[] { return INT_MAX; }, [] { return 3; }});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int runs = 0;
    if (++runs % 512 == 0) game::LevelDataProvider::ReloadLevels();  // bound the renumber memory
    gClient->body.assign(reinterpret_cast<const char*>(data), size);
    auto& provider = game::LevelDataProvider::Instance();
    provider.LoadRemoteLevels([](const game::LevelRows&) {});
    const int n = static_cast<int>(provider.Levels().size());
    for (int index : {-1, 0, n - 1, n, n + 1, 2 * n - 1, 2 * n, 1000003, INT_MAX}) {
        (void)provider.GetLevel(index);
    }
    std::vector<ds::Color> available, unavailable;
    provider.GetAllColors(available, unavailable);
    return 0;
}
