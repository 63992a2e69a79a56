/*
 * Keeps one e-mail in the preference store and shortens e-mails for logging.
 */
#include "game/Support/NFT/NFTUtils.h"

#include "engine/Core/Log.h"
#include "engine/Platform/PreferenceStore.h"

namespace game {

std::string NFTUtils::GetUserEmail() {
    return ds::PreferenceStore::Instance().GetString(USER_EMAIL, "");
}

void NFTUtils::SaveUserEmail(const std::string& userEmail) {
    ds::PreferenceStore& prefs = ds::PreferenceStore::Instance();
    // The first address wins; storing an empty one leaves the place open for a later call.
    if (!prefs.GetString(USER_EMAIL, "").empty())
        return;
    prefs.SetString(USER_EMAIL, userEmail);
    ds::Log::Info("NFT:: NFT_APIHelper:: SaveUserEmail -> userEmail = {}", ForLog(userEmail));
}

std::string NFTUtils::ForLog(const std::string& email) {
    // The last "@" counts, so "a@b@c" logs as "<redacted>@c", and a text without one as
    // "<redacted>" alone.
    const auto at = email.rfind('@');
    return "<redacted>" + (at == std::string::npos ? std::string() : email.substr(at));
}

}  // namespace game
