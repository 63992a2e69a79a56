#pragma once

#include "game/UI/PrivacyServices.h"

namespace game {

// The settings screen's privacy answers from the live services facade (NVPManager).
class FacadePrivacyServices : public PrivacyServices {
public:
    void ShowPrivacySettings() override;
    bool ShouldShowPrivacySettings() override;
    void ShowPrivacyPolicy() override;
    void ShowTermsOfUse() override;
};

}  // namespace game
