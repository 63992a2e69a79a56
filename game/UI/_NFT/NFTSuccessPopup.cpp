/*
 * Shows the player's e-mail address and opens the stored gallery link on request. Enabling the
 * popup loads both values, and the button then works from the loaded copy of the link.
 */
#include "game/UI/_NFT/NFTSuccessPopup.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/SystemInfo.h"
#include "engine/UI/Text.h"
#include "game/Support/NFT/NFTUtils.h"
#include "game/Support/NFT/NFT_APIHelper.h"

namespace game {

void NFTSuccessPopup::OnEnable() {
    // The builder assigns the label after adding the component, so an enable that comes earlier
    // finds none.
    if (sentToEmail)
        sentToEmail->text = NFTUtils::GetUserEmail();
    url = ds::PreferenceStore::Instance().GetString(NFT_APIHelper::NFT_ONE_TIME_LINK_PLAYER_PREFS,
                                                    "");
}

void NFTSuccessPopup::CloseBtn() {
    gameObject().SetActive(false);
}

void NFTSuccessPopup::CheckYourGalleryBtn() {
    // The link logs in to the player's gallery: it is never written to the log.
    if (url.empty()) {
        ds::Log::Info("NFT:: NFTSuccessPopup: no gallery link was ever received, nothing to open");
        return;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a
    // case-sensitive prefix test.
    if (url.rfind("https://", 0) != 0) {
        ds::Log::Warning(
            "NFT:: NFTSuccessPopup: the stored gallery link <redacted> is not https, "
            "not opened");
        return;
    }
    ds::Log::Info("NFT:: NFTSuccessPopup: opening the gallery link <redacted>");
    ds::SystemInfo::OpenUrl(url);
}

}  // namespace game
