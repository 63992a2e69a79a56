#include "game/Services/ServicesSdk.h"

#include "engine/Core/Log.h"
#include "game/Services/NullServices.h"

namespace game {

namespace {
std::unique_ptr<ServicesBackend>& Installed() {
    static std::unique_ptr<ServicesBackend> backend;
    return backend;
}
std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}
}  // namespace

void ServicesSdk::Install(std::unique_ptr<ServicesBackend> backend) {
    // The old backend goes first, so it can finish its open ads before the new one starts.
    Installed().reset();
    Installed() = std::move(backend);
}

ServicesBackend& ServicesSdk::Backend() {
    auto& backend = Installed();
    if (!backend)
        backend = std::make_unique<NullServices>();
    return *backend;
}

void ServicesSdk::Reset() {
    Installed().reset();
}

bool ServicesSdk::OpenUrl(const std::string& url) {
    if (!Opener()) {
        ds::Log::Warning("Services: no browser to open {}", url);
        return false;
    }
    return Opener()(url);
}

void ServicesSdk::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace game
