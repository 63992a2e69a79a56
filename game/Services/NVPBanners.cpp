/*
 * Hands banner requests to the current backend and returns its answer unchanged.
 */
#include "game/Services/NVPBanners.h"

#include "game/Services/ServicesSdk.h"

namespace game {

bool NVPBanners::Show() {
    return ServicesSdk::Backend().ShowBanners();
}
bool NVPBanners::Hide() {
    return ServicesSdk::Backend().HideBanners();
}

}  // namespace game
