/*
 * Passes both rate-us requests to the backend, which decides whether anything appears.
 */
#include "game/Services/NVPRateUs.h"

#include "game/Services/ServicesSdk.h"

namespace game {

void NVPRateUs::Popup() {
    ServicesSdk::Backend().RateUsPopup();
}
void NVPRateUs::Button() {
    ServicesSdk::Backend().RateUsButton();
}

}  // namespace game
