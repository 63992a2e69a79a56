/*
 * Relays set-up, back key and connectivity to the backend; true from OnBackPressed means the press
 * was used.
 */
#include "game/Services/NVPCore.h"

#include "game/Services/ServicesSdk.h"

namespace game {

void NVPCore::Setup() {
    ServicesSdk::Backend().Setup();
}
bool NVPCore::OnBackPressed() {
    return ServicesSdk::Backend().OnBackPressed();
}
bool NVPCore::IsConnectedToTheInternet() {
    return ServicesSdk::Backend().IsConnectedToTheInternet();
}

}  // namespace game
