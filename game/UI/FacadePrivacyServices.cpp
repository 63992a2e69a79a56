/*
 * Answers privacy requests by forwarding them to NVPManager. The manager is looked up on each
 * call, so while it is missing the show methods do nothing and the query returns false.
 */
#include "game/UI/FacadePrivacyServices.h"

#include "game/Support/NVPManager.h"

namespace game {

// An explicitly set current wins. Otherwise the facade is offered just while a manager exists, so
// callers must expect null.
PrivacyServices* PrivacyServices::Current() {
    if (current != nullptr)
        return current;
    static FacadePrivacyServices facade;
    return NVPManager::Instance() != nullptr ? &facade : nullptr;
}

void FacadePrivacyServices::ShowPrivacySettings() {
    if (NVPManager* manager = NVPManager::Instance())
        manager->ShowPrivacySettings();
}

bool FacadePrivacyServices::ShouldShowPrivacySettings() {
    NVPManager* manager = NVPManager::Instance();
    return manager != nullptr && manager->ShouldShowPrivacySettings();
}

void FacadePrivacyServices::ShowPrivacyPolicy() {
    if (NVPManager* manager = NVPManager::Instance())
        manager->ShowPrivacyPolicy();
}

void FacadePrivacyServices::ShowTermsOfUse() {
    if (NVPManager* manager = NVPManager::Instance())
        manager->ShowTermsOfUse();
}

}  // namespace game
