/*
 * Asks DeepLinkUtils for the launch link and logs one analytics event when it targets an NFT; no
 * link and a link with another target end in the same log line.
 */
#include "game/Support/DeepLink/DeepLinkScript.h"

#include "engine/Core/Log.h"
#include "game/Support/DeepLink/DeepLinkUtils.h"
#include "game/Support/NVPAnalyticsService.h"

namespace game {

void DeepLinkScript::Start() {
    const auto info = DeepLinkUtils::GetDeepLinkInfo();
    if (info && info->linkTarget == LinkTarget::NFT) {
        ds::Log::Info("NV_DEBUG:: DeepLinkScript: Start -> LinkTarget.NFT");
        NVPAnalyticsService::LogCustomEvent("appStartFromNFTLink");
        return;
    }
    ds::Log::Info("NV_DEBUG:: DeepLinkScript: Start -> LinkTarget.NONE");
}

}  // namespace game
