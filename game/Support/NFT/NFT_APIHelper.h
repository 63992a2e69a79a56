#pragma once

#include "engine/Platform/WebClient.h"
#include "game/Data/DeploymentSettings.h"
#include "game/Support/NFT/NFTRequests.h"
#include "game/Support/NFT/NFTResponses.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// The client of the NFT backend's HTTP API. Each operation sends one request and returns at
// once; its callback runs once on the main thread with the status code as decimal text ("0"
// when no response arrived, also after the settings' time-out). Keep the returned handle while
// the callback may run: dropping it cancels the request and the callback never runs.
// Logs carry neither the API key nor response bodies, and e-mails only as their domain.
class NFT_APIHelper {
public:
    static constexpr const char* NFT_ONE_TIME_LINK_PLAYER_PREFS = "NFT_ONE_TIME_LINK_PLAYER_PREFS";

    using CodeCallback = std::function<void(const std::string& code)>;
    using PlayerInfoCallback =
        std::function<void(const std::string& code, const PlayerInfo_Response& response)>;
    using ImageUploadCallback =
        std::function<void(const std::string& code, const ImageUpload_Response& response)>;
    using OneTimeLinkCallback =
        std::function<void(const std::string& code, const GenerateOneTimeLink_Response& response)>;

    // The backend settings live in the deployment settings; Configure replaces them.
    static void Configure(NftBackendSettings settings);
    static const NftBackendSettings& Settings();
    // Whether a base address is set; without one the game offers no minting.
    static bool IsConfigured();

    // Stores the e-mail as the player's (NFTUtils::SaveUserEmail) before sending.
    [[nodiscard]] static ds::WebRequestHandle POST_CreateNewPlayer(
        const std::string& email, PlayerInfoCallback onCompleteAction);
    // Uploads JPEG bytes as the form part "file" ("filename.jpeg", "image/jpeg"); the e-mail is
    // not sent.
    [[nodiscard]] static ds::WebRequestHandle POST_UploadImage(
        std::vector<std::uint8_t> imageData, const std::string& email,
        ImageUploadCallback onCompleteAction);
    [[nodiscard]] static ds::WebRequestHandle POST_MintImage(const std::string& email,
                                                             const std::string& gameTokenId,
                                                             const std::string& imageUrl,
                                                             CodeCallback onCompleteAction);
    [[nodiscard]] static ds::WebRequestHandle POST_GenerateOneTimeLink(
        GenerateOneTimeLinkType type, const std::string& email, const std::string& externalId,
        OneTimeLinkCallback onCompleteAction);
    [[nodiscard]] static ds::WebRequestHandle GET_IsMailRegistered(const std::string& email,
                                                                   CodeCallback onCompleteAction);

    // Whether the whole text is an e-mail address by the game's rule (letter case ignored, one
    // final line break allowed).
    static bool IsEmailValid(const std::string& email);

private:
    static ds::WebRequest Request(const std::string& method, const std::string& path);
    static ds::WebRequestHandle Send(const char* operation, ds::WebRequest request,
                                     std::function<void(const ds::WebResponse&)> onResponse);
};

}  // namespace game
