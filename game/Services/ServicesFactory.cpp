/*
 * Maps a backend name to a concrete ServicesBackend and, through Start, hands the new object to
 * ServicesSdk, which owns it from then on.
 */
#include "game/Services/ServicesFactory.h"

#include "engine/Core/Log.h"
#include "game/Services/LocalServices.h"
#include "game/Services/NullServices.h"
#include "game/Services/ServicesSdk.h"

namespace game {

std::unique_ptr<ServicesBackend> ServicesFactory::Create(const std::string& kind,
                                                         const std::filesystem::path& remoteConfig,
                                                         bool interactive) {
    if (kind == kNull)
        return std::make_unique<NullServices>();
    // The comparison is exact, so "Local" or an empty kind warns and still falls through to the
    // local services.
    if (kind != kLocal)
        ds::Log::Warning("Services: unknown kind \"{}\", using the local services", kind);
    LocalServicesOptions options;
    options.remoteConfigFile = remoteConfig;
    options.showDialogs = interactive;
    return std::make_unique<LocalServices>(std::move(options));
}

void ServicesFactory::Start(const std::string& kind, const std::filesystem::path& remoteConfig,
                            bool interactive) {
    // Create runs before Install drops the old backend, so both exist for a moment.
    ServicesSdk::Install(Create(kind, remoteConfig, interactive));
}

}  // namespace game
