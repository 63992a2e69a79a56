#include "game/Services/ServicesSdk.h"

#include "game/Services/NullServices.h"

namespace game {

namespace {
std::unique_ptr<ServicesBackend>& Installed() {
    static std::unique_ptr<ServicesBackend> backend;
    return backend;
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

}  // namespace game
