#pragma once

#include "game/Support/DeepLink/DeepLinkInfo.h"

#include <optional>
#include <string>

namespace game {

// Reads deep links of the form "nft://" + the game's web domain + a path.
class DeepLinkUtils {
public:
    // Replaces the game's web domain of the deployment settings; empty recognises no link.
    static void SetDomain(std::string domain);
    // "nft://" + the domain.
    static std::string Prefix();

    // The launch address's link, or nothing when the address does not carry the prefix.
    static std::optional<DeepLinkInfo> GetDeepLinkInfo();
    // An address's link, as above.
    static std::optional<DeepLinkInfo> Parse(const std::string& address);
    // A path after the prefix: target NFT when its first segment is exactly "nft".
    static DeepLinkInfo _ParseDeepLinkPath(const std::string& deepLinkPath);
};

}  // namespace game
