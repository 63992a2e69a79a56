/*
 * Builds the JSON bodies of the backend requests; ordered_json keeps members in the order they are
 * assigned, so the sent text follows the order of the lines here.
 */
#include "game/Support/NFT/NFTRequests.h"

namespace game {

PlayerInfo_Request PlayerInfo_Request::ForEmail(const std::string& email) {
    // "player1@host" gives "player1" for both name and externalPlayerId; without "@" find returns
    // npos and substr keeps everything.
    const std::string local = email.substr(0, email.find('@'));
    return {local, email, local};
}

nlohmann::ordered_json PlayerInfo_Request::ToJson() const {
    nlohmann::ordered_json body;
    body["name"] = name;
    body["email"] = email;
    body["externalPlayerId"] = externalPlayerId;
    return body;
}

nlohmann::ordered_json MintImage_RequestData::ToJson() const {
    nlohmann::ordered_json body;
    body["amount"] = amount;
    body["gameTokenId"] = gameTokenId;
    body["imageUrl"] = imageUrl;
    // The nested object is written even when damage is empty.
    body["attributes"] = nlohmann::ordered_json{{"damage", attributes.damage}};
    body["email"] = email;
    return body;
}

nlohmann::ordered_json GenerateOneTimeLink_RequestData::ToJson() const {
    nlohmann::ordered_json body;
    body["type"] = type == GenerateOneTimeLinkType::email ? "email" : "externalId";
    body["value"] = value;
    return body;
}

}  // namespace game
