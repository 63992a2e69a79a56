#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Where the remote content tables are fetched from (empty = not set).
struct SheetEndpointSettings {
    // Base address of the spreadsheet values service, without a trailing slash.
    std::string baseAddress;
    std::string spreadsheetId;
    // Secret: never logged.
    std::string apiKey;
};

// The NFT backend the minting flow talks to (empty = not set).
struct NftBackendSettings {
    std::string baseUrl;
    // The operator's test deployment of the same service.
    std::string developmentUrl;
    // Secret: never logged.
    std::string apiKey;
    std::string gameTokenId;
    double timeoutSeconds = 20.0;
};

// Switches that differ between builds of the game.
struct BuildSwitches {
    bool iosTesting = false;
    bool androidTesting = true;
};

// The deployment's addresses, keys and build switches, read once at start from a JSON file
// (settings.json) over built-in defaults. Nothing secret is built in; the game only reads them.
struct DeploymentSettings {
    std::string shareLink;
    std::string deepLinkDomain = "dripswing.game";
    std::string privacyPolicyLink = "https://www.dripswing.game/privacy-policy";
    std::string termsLink = "https://www.dripswing.game/terms-of-use";
    SheetEndpointSettings sheet;
    NftBackendSettings nft;
    BuildSwitches build;

    // Settings files larger than this are refused.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    // The settings in force: the defaults until SetCurrent.
    static const DeploymentSettings& Current();
    static void SetCurrent(DeploymentSettings settings);

    // Reads a settings document over the defaults. Unknown keys add a warning; malformed JSON
    // or a wrong type returns nothing with `error` naming the key. Values never reach a message.
    static std::optional<DeploymentSettings> Parse(std::string_view json,
                                                   std::vector<std::string>& warnings,
                                                   std::string& error);
    // Parse of a file, which must be a regular file within kMaxFileBytes.
    static std::optional<DeploymentSettings> Load(const std::filesystem::path& file,
                                                  std::vector<std::string>& warnings,
                                                  std::string& error);
};

}  // namespace game
