#pragma once

#include <string>

namespace game {

// Where the NFT backend is and how the game speaks to it (deployment settings; nothing here
// is compiled in). With no base address the game offers no minting.
struct NFTSettings {
    // The backend's API address, version 1, without a trailing slash.
    std::string baseUrl;
    // Secret: sent as "x-api-key", never logged.
    std::string apiKey;
    // The token collection of this game, sent with every mint.
    std::string gameTokenId;
    // Time allowed to connect, and for the whole exchange, of each request.
    double timeoutSeconds = 15.0;
};

}  // namespace game
