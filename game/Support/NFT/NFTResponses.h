#pragma once

#include <string>
#include <vector>

namespace game {

// Response bodies of the NFT backend. Parse reads a JSON object; members that are missing or
// of another type stay empty, unlisted members are ignored, and a body that is not JSON
// gives an empty record.

struct PlayerInfo_ResponseData {
    std::string id, name, email, gameId, status;
    std::vector<std::string> wallets;
    bool isEmailVerified = false;
    std::string externalPlayerId;
};

struct PlayerInfo_Response {
    std::string status;
    PlayerInfo_ResponseData data;
    std::vector<std::string> meta;
    std::string error;

    static PlayerInfo_Response Parse(const std::string& body);
};

struct ImageUpload_ResponseData {
    std::string location;
};

struct ImageUpload_Response {
    std::string status;
    ImageUpload_ResponseData data;
    std::string meta;
    std::string error;

    static ImageUpload_Response Parse(const std::string& body);
};

struct GenerateOneTimeLink_ResponseData {
    std::string url;
};

struct GenerateOneTimeLink_Response {
    std::string status;
    GenerateOneTimeLink_ResponseData data;
    std::string meta;
    std::string error;

    static GenerateOneTimeLink_Response Parse(const std::string& body);
};

}  // namespace game
