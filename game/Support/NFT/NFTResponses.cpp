/*
 * Turns reply bodies into plain records without throwing on malformed content. Object supplies at
 * least an empty object, and Member, String and Strings turn absent or wrongly typed members into
 * empty values. Each Parse reads the shared status and error through Envelope, then fills its own
 * data and meta.
 */
#include "game/Support/NFT/NFTResponses.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::json;

// The body as an object, or an empty object when it is not JSON or not an object.
Json Object(const std::string& body) {
    // The false argument makes parse return a discarded value instead of throwing; that value is
    // not an object, so it becomes an empty one.
    Json parsed = Json::parse(body, nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

// The result refers into `object` or to the shared null, so the object passed in must outlive it.
const Json& Member(const Json& object, const char* name) {
    static const Json none;
    // Lets lookups chain: when "data" is missing, reading "id" from the returned null gives null
    // again.
    if (!object.is_object())
        return none;
    const auto it = object.find(name);
    return it == object.end() ? none : *it;
}

std::string String(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::vector<std::string> Strings(const Json& object, const char* name) {
    std::vector<std::string> strings;
    const Json& value = Member(object, name);
    if (!value.is_array())
        return strings;
    for (const Json& item : value) {
        // Other items are dropped, so positions can shift: "a", 1, "b" becomes "a", "b".
        if (item.is_string())
            strings.push_back(item.get<std::string>());
    }
    return strings;
}

template <typename Response>
Response Envelope(const Json& root) {
    Response response;
    response.status = String(root, "status");
    response.error = String(root, "error");
    return response;
}

}  // namespace

PlayerInfo_Response PlayerInfo_Response::Parse(const std::string& body) {
    // Has to stay a named local, because `data` and `verified` below are references into it.
    const Json root = Object(body);
    auto response = Envelope<PlayerInfo_Response>(root);
    const Json& data = Member(root, "data");
    response.data.id = String(data, "id");
    response.data.name = String(data, "name");
    response.data.email = String(data, "email");
    response.data.gameId = String(data, "gameId");
    response.data.status = String(data, "status");
    response.data.wallets = Strings(data, "wallets");
    const Json& verified = Member(data, "isEmailVerified");
    // The type check guards get, which throws on a non-boolean; the text "true" or the number 1
    // counts as not verified.
    response.data.isEmailVerified = verified.is_boolean() && verified.get<bool>();
    response.data.externalPlayerId = String(data, "externalPlayerId");
    // Read as a list here, but as a single string in the other two responses.
    response.meta = Strings(root, "meta");
    return response;
}

ImageUpload_Response ImageUpload_Response::Parse(const std::string& body) {
    const Json root = Object(body);
    auto response = Envelope<ImageUpload_Response>(root);
    response.data.location = String(Member(root, "data"), "location");
    response.meta = String(root, "meta");
    return response;
}

GenerateOneTimeLink_Response GenerateOneTimeLink_Response::Parse(const std::string& body) {
    const Json root = Object(body);
    auto response = Envelope<GenerateOneTimeLink_Response>(root);
    response.data.url = String(Member(root, "data"), "url");
    response.meta = String(root, "meta");
    return response;
}

}  // namespace game
