// Feeds arbitrary text to the local services' remote-values reader, then reads the values back
// through the typed, defaulted reads the game uses.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/Services/LocalRemoteValues.h"
#include "game/Services/NullServices.h"
#include "game/Services/ServicesSdk.h"
#include "game/Support/RemoteConfigHelper.h"

namespace {

// Serves the parsed values as the SDK would.
class FuzzServices : public game::NullServices {
public:
    game::LocalRemoteValues values;
    std::string GetStringValue(const std::string& key) override { return values.Get(key); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto services = std::make_unique<FuzzServices>();
    FuzzServices& sdk = *services;
    std::string error;
    if (!sdk.values.Parse(text, &error) && error.empty())
        __builtin_trap();  // a refusal always says why
    game::ServicesSdk::Install(std::move(services));
    for (const char* key : {"enhanced_FTUE", "rope_short", "a", ""}) {
        (void)game::RemoteConfigHelper::GetBool(key, false);
        (void)game::RemoteConfigHelper::GetInt(key, 0);
        (void)game::RemoteConfigHelper::GetFloat(key, 0.0f);
        (void)game::RemoteConfigHelper::GetString(key, "default");
    }
    game::ServicesSdk::Reset();
    return 0;
}
