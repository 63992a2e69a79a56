/*
 * Recognises the game's links: Parse removes the prefix built from the deployment domain, and
 * _ParseDeepLinkPath classifies the rest by its first segment. An empty optional means the address
 * is no game link, while LinkTarget::None means it is one with an unknown path.
 */
#include "game/Support/DeepLink/DeepLinkUtils.h"

#include "engine/Core/Log.h"
#include "game/Data/DeploymentSettings.h"
#include "game/Support/DeepLink/DeepLinkBrigde.h"

#include <exception>

namespace game {

namespace {
const std::string& Domain() {
    return DeploymentSettings::Current().deepLinkDomain;
}
}  // namespace

void DeepLinkUtils::SetDomain(std::string domain) {
    // The settings are replaced as a whole, so the copy carries the other values over.
    DeploymentSettings all = DeploymentSettings::Current();
    all.deepLinkDomain = std::move(domain);
    DeploymentSettings::SetCurrent(std::move(all));
}

std::string DeepLinkUtils::Prefix() {
    return "nft://" + Domain();
}

std::optional<DeepLinkInfo> DeepLinkUtils::GetDeepLinkInfo() {
    return Parse(DeepLinkBrigde::GetPath());
}

std::optional<DeepLinkInfo> DeepLinkUtils::Parse(const std::string& address) {
    // Without a domain every address would carry the bare scheme; no link is recognised.
    if (Domain().empty())
        return std::nullopt;
    const std::string prefix = Prefix();
    if (address.find(prefix) == std::string::npos)
        return std::nullopt;
    std::string rest = address;
    for (auto at = rest.find(prefix); at != std::string::npos; at = rest.find(prefix, at))
        rest.erase(at, prefix.size());
    return _ParseDeepLinkPath(rest);
}

DeepLinkInfo DeepLinkUtils::_ParseDeepLinkPath(const std::string& deepLinkPath) {
    try {
        std::string path = deepLinkPath;
        if (!path.empty() && path.front() == '/')
            path.erase(0, 1);
        // Without a slash the whole path is the segment. Later segments are not read, so "nft/7"
        // still yields id 0.
        const std::string first = path.substr(0, path.find('/'));
        if (first == "nft")
            return {LinkTarget::NFT, 0};
    } catch (const std::exception& e) {
        ds::Log::Error("NV_DEBUG:: DeepLinkUtils: TryParseAsNFT -> Exception -> {}", e.what());
    }
    return {LinkTarget::None, 0};
}

}  // namespace game
