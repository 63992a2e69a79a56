#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace game {

// The body of a create-player request.
struct PlayerInfo_Request {
    std::string name;
    std::string email;
    std::string externalPlayerId;

    // The e-mail's part before the first "@" (the whole text without one) names the player.
    static PlayerInfo_Request ForEmail(const std::string& email);
    nlohmann::ordered_json ToJson() const;
};

struct MintImage_RequestDataAttributes {
    std::string damage;
};

// The body of a mint request.
struct MintImage_RequestData {
    int amount = 1;
    std::string gameTokenId;
    std::string imageUrl;
    MintImage_RequestDataAttributes attributes;
    std::string email;

    nlohmann::ordered_json ToJson() const;
};

enum class GenerateOneTimeLinkType { email = 0, externalId = 1 };

// The body of a one-time-link request.
struct GenerateOneTimeLink_RequestData {
    GenerateOneTimeLinkType type = GenerateOneTimeLinkType::email;
    std::string value;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
