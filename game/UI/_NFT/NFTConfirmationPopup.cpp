/*
 * Checks the typed address when the confirm button is pressed and shows the outcome with a label
 * and two marks. A valid address is passed on through the static event ConfirmBtnAction; an
 * invalid one leaves the popup ready for another try. OnEnable undoes what the last confirmation
 * left behind, so the popup can be shown repeatedly.
 */
#include "game/UI/_NFT/NFTConfirmationPopup.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Support/NFT/NFT_APIHelper.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/ScaleButton.h"

namespace game {

namespace {
void SetActive(ds::Ref<ds::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}
}  // namespace

// One event shared by all popups and made on first use, so a listener can subscribe before a popup
// exists.
ds::Event<const std::string&, bool>& NFTConfirmationPopup::ConfirmBtnAction() {
    static ds::Event<const std::string&, bool> action;
    return action;
}

void NFTConfirmationPopup::OnEnable() {
    SetActive(emailNotCorrectLabel, false);
    SetActive(xIcon, false);
    SetActive(vIcon, false);
    if (confirmBtn)
        confirmBtn->SetInteractable(true);
    if (scaleButtonRef)
        scaleButtonRef->SetEnabled(true);
    if (buttonSoundPlayerRef)
        buttonSoundPlayerRef->SetEnabled(true);
}

void NFTConfirmationPopup::ConfirmBtn() {
    // Locked before the check. Only the invalid branch unlocks it; after a valid address it stays
    // locked until OnEnable runs again, which prevents a second submission meanwhile.
    if (confirmBtn)
        confirmBtn->SetInteractable(false);
    const std::string email = emailField ? emailField->text() : std::string();
    if (NFT_APIHelper::IsEmailValid(email)) {
        if (scaleButtonRef)
            scaleButtonRef->SetEnabled(false);
        if (buttonSoundPlayerRef)
            buttonSoundPlayerRef->SetEnabled(false);
        NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::EmailSubmissionPopUpClicked,
                                            {{"email_submitted", "1"}, {"user_email", email}});
        SetActive(emailNotCorrectLabel, false);
        SetActive(xIcon, false);
        SetActive(vIcon, true);
        // Raised last, when the marks already show the valid state, as a listener may hide this
        // popup.
        ConfirmBtnAction().Invoke(email, true);
        return;
    }
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::EmailSubmissionPopUpClicked,
                                        {{"email_submitted", "0"}});
    SetActive(emailNotCorrectLabel, true);
    SetActive(xIcon, true);
    SetActive(vIcon, false);
    if (confirmBtn)
        confirmBtn->SetInteractable(true);
}

void NFTConfirmationPopup::CloseBtn() {
    gameObject().SetActive(false);
}

}  // namespace game
