/*
 * Sends the NFT backend's calls and reports each result through a callback. An endpoint method
 * builds its body or path, logs a shortened form of it, takes a prepared request from Request and
 * passes it to Send. Send logs the reply's code and size, then runs the endpoint's lambda, which
 * hands on the status code as text and, for some calls, the parsed body. Settings are read from
 * DeploymentSettings on each call rather than kept here. Without a base address the callback runs
 * before the endpoint method returns.
 */
#include "game/Support/NFT/NFT_APIHelper.h"

#include "engine/Core/Log.h"
#include "game/Support/NFT/NFTUtils.h"

// Has to precede the include: it makes the generic pcre2_ names stand for the 8-bit functions,
// which work on char text.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

namespace game {

namespace {

constexpr const char* kPrefix = "NFT:: NFT_APIHelper:: ";

// The game's e-mail rule, as the backend's other clients apply it.
constexpr const char* kEmailPattern =
    R"(\A(?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)\Z)";

const NftBackendSettings& CurrentSettings() {
    return DeploymentSettings::Current().nft;
}

// Keeps letters, digits and - _ . ~ and writes each other byte as % and two hex digits, so "a+b@c"
// becomes "a%2Bb%40c". Unencoded, a "+" or "&" could change how the query is read.
std::string PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum is undefined for negative values and both hex indexes must stay
    // within 0 to 15.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A body as the log may show it: e-mails cut to their domain, names taken from them hidden.
std::string BodyForLog(nlohmann::ordered_json body) {
    // The body was passed by value, so masking it leaves the one being sent untouched. "value" may
    // hold an external id instead of an e-mail; having no "@", such an id is hidden entirely.
    for (const char* member : {"email", "value"}) {
        if (body.contains(member) && body[member].is_string())
            body[member] = NFTUtils::ForLog(body[member].get<std::string>());
    }
    // ForEmail fills both from the part before the "@", so showing them next to the domain kept
    // above would give the full address.
    for (const char* member : {"name", "externalPlayerId"}) {
        if (body.contains(member))
            body[member] = "<redacted>";
    }
    return body.dump();
}

void LogRequest(const char* operation, const nlohmann::ordered_json& body) {
    ds::Log::Info("{}{} -> Request: \n jsonDataBody = {}", kPrefix, operation, BodyForLog(body));
}

}  // namespace

void NFT_APIHelper::Configure(NftBackendSettings settings) {
    // Starts from a copy of the current settings so that only the nft part changes.
    DeploymentSettings all = DeploymentSettings::Current();
    all.nft = std::move(settings);
    DeploymentSettings::SetCurrent(std::move(all));
}

const NftBackendSettings& NFT_APIHelper::Settings() {
    return CurrentSettings();
}

bool NFT_APIHelper::IsConfigured() {
    // Only the address decides; an empty API key does not stop a request.
    return !CurrentSettings().baseUrl.empty();
}

ds::WebRequest NFT_APIHelper::Request(const std::string& method, const std::string& path) {
    const NftBackendSettings& settings = CurrentSettings();
    // Trailing slashes are cut from this copy because the paths passed in begin with one:
    // "host/v1/" and "/players" join as "host/v1/players".
    std::string base = settings.baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    ds::WebRequest request;
    request.method = method;
    request.url = base + path;
    // This assignment sets the whole header list, so a caller's extra headers must be appended
    // after Request returns.
    request.headers = {{"x-api-key", settings.apiKey}};
    // Whole milliseconds, so 15.0 gives 15000. Zero or a negative setting is raised to 1 ms, which
    // keeps a zero timeout from reaching the client.
    const auto timeout = std::chrono::milliseconds(
        static_cast<long long>(std::max(0.001, settings.timeoutSeconds) * 1000.0));
    request.connectTimeout = timeout;
    request.totalTimeout = timeout;
    return request;
}

ds::WebRequestHandle NFT_APIHelper::Send(const char* operation, ds::WebRequest request,
                                         std::function<void(const ds::WebResponse&)> onResponse) {
    if (!IsConfigured()) {
        // Nothing to reach: the caller still hears back once, as for a request without answer.
        ds::Log::Warning("{}{} -> no backend address is set", kPrefix, operation);
        // Runs before the caller has received the returned handle, so a callback must not count on
        // having it. onResponse is called without a null check; the endpoint methods pass a lambda
        // that tests the user's callback itself.
        onResponse(ds::WebResponse{});
        return {};
    }
    // The lambda keeps `operation` as a bare pointer until the reply comes, so it must be a string
    // that lives that long, such as the literals passed below.
    return ds::WebClient::Instance().Send(
        std::move(request),
        [operation, onResponse = std::move(onResponse)](const ds::WebResponse& response) {
            // The body may hold a login link: the log names only its length.
            ds::Log::Info("{}{} -> Response: \n StatusCode = {}\nJson = ({} bytes)", kPrefix,
                          operation, response.code, response.body.size());
            onResponse(response);
        });
}

ds::WebRequestHandle NFT_APIHelper::POST_CreateNewPlayer(const std::string& email,
                                                         PlayerInfoCallback onCompleteAction) {
    const auto body = PlayerInfo_Request::ForEmail(email).ToJson();
    LogRequest("POST_CreateNewPlayer", body);
    ds::Log::Info("{}POST_CreateNewPlayer -> Save the player email whether the API succeeds or not",
                  kPrefix);
    // SaveUserEmail keeps an address that is already stored, so creating a player with another
    // e-mail does not replace it.
    NFTUtils::SaveUserEmail(email);
    ds::WebRequest request = Request("POST", "/players");
    // The full body goes out; only the copy made for the log is masked.
    request.body = body.dump();
    request.contentType = "application/json";
    // The callback may be empty, and the request is sent all the same. Otherwise it gets the code
    // as decimal text, such as "201", and a record that is empty when the reply was not a JSON
    // object.
    return Send("POST_CreateNewPlayer", std::move(request),
                [done = std::move(onCompleteAction)](const ds::WebResponse& response) {
                    if (done)
                        done(std::to_string(response.code),
                             PlayerInfo_Response::Parse(response.body));
                });
}

ds::WebRequestHandle NFT_APIHelper::POST_UploadImage(std::vector<std::uint8_t> imageData,
                                                     const std::string& /*email*/,
                                                     ImageUploadCallback onCompleteAction) {
    ds::Log::Info("{}POST_UploadImage -> Request: \n image bytes = {}", kPrefix, imageData.size());
    ds::WebRequest request = Request("POST", "/storage/upload");
    // The file name and type are fixed, so the caller is expected to supply JPEG bytes. The size
    // is logged earlier because the move here takes the data out of imageData.
    request.file = ds::MultipartFile{"file", "filename.jpeg", "image/jpeg", std::move(imageData)};
    return Send("POST_UploadImage", std::move(request),
                [done = std::move(onCompleteAction)](const ds::WebResponse& response) {
                    if (done)
                        done(std::to_string(response.code),
                             ImageUpload_Response::Parse(response.body));
                });
}

ds::WebRequestHandle NFT_APIHelper::POST_MintImage(const std::string& email,
                                                   const std::string& gameTokenId,
                                                   const std::string& imageUrl,
                                                   CodeCallback onCompleteAction) {
    // amount and attributes keep their defaults, so each call asks for one token and sends an
    // empty damage text.
    MintImage_RequestData data;
    data.gameTokenId = gameTokenId;
    data.imageUrl = imageUrl;
    data.email = email;
    const auto body = data.ToJson();
    LogRequest("POST_MintImage", body);
    ds::WebRequest request = Request("POST", "/token/mint");
    request.body = body.dump();
    request.contentType = "application/json";
    // Only the status code reaches the caller; the reply's body is not parsed.
    return Send("POST_MintImage", std::move(request),
                [done = std::move(onCompleteAction)](const ds::WebResponse& response) {
                    if (done)
                        done(std::to_string(response.code));
                });
}

ds::WebRequestHandle NFT_APIHelper::POST_GenerateOneTimeLink(GenerateOneTimeLinkType type,
                                                             const std::string& email,
                                                             const std::string& externalId,
                                                             OneTimeLinkCallback onCompleteAction) {
    GenerateOneTimeLink_RequestData data;
    data.type = type;
    // Just one of the two texts is sent, matching the type; the other is ignored and may be empty.
    data.value = type == GenerateOneTimeLinkType::email ? email : externalId;
    const auto body = data.ToJson();
    LogRequest("POST_GenerateOneTimeLink", body);
    ds::WebRequest request = Request("POST", "/auth/genOtt");
    request.body = body.dump();
    request.contentType = "application/json";
    return Send("POST_GenerateOneTimeLink", std::move(request),
                [done = std::move(onCompleteAction)](const ds::WebResponse& response) {
                    if (done)
                        done(std::to_string(response.code),
                             GenerateOneTimeLink_Response::Parse(response.body));
                });
}

ds::WebRequestHandle NFT_APIHelper::GET_IsMailRegistered(const std::string& email,
                                                         CodeCallback onCompleteAction) {
    const std::string path = "/players?email=" + PercentEncode(email);
    // The address is logged as configured, so a trailing slash that Request removes can still show
    // up here.
    ds::Log::Info("{}GET_IsMailRegistered -> Request: \n {}/players?email={}", kPrefix,
                  CurrentSettings().baseUrl, NFTUtils::ForLog(email));
    ds::WebRequest request = Request("GET", path);
    // Appended rather than assigned, so the API key header set by Request stays.
    request.headers.emplace_back("Content-Type", "application/json");
    // The code is passed on uninterpreted; deciding whether it means "registered" is left to the
    // caller.
    return Send("GET_IsMailRegistered", std::move(request),
                [done = std::move(onCompleteAction)](const ds::WebResponse& response) {
                    if (done)
                        done(std::to_string(response.code));
                });
}

bool NFT_APIHelper::IsEmailValid(const std::string& email) {
    // Compiled once; PCRE2 reads \A and \Z as the rule means them, and its match limits keep a
    // hostile text from running away.
    static const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> compiled = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        pcre2_code* code =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kEmailPattern), PCRE2_ZERO_TERMINATED,
                          PCRE2_CASELESS, &error, &offset, nullptr);
        // The initialiser runs once, so a failure is logged once, and from then on each address is
        // rejected.
        if (!code)
            ds::Log::Error("NFT: the e-mail rule does not compile (error {} at {})", error, offset);
        return std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)>(code, &pcre2_code_free);
    }();
    if (!compiled)
        return false;
    // Created for each call, since a match writes its results here while the compiled pattern is
    // shared and only read.
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(compiled.get(), nullptr), &pcre2_match_data_free);
    // The explicit length makes a zero byte inside the text part of the match instead of its end.
    const int result = pcre2_match(compiled.get(), reinterpret_cast<PCRE2_SPTR>(email.data()),
                                   email.size(), 0, 0, match.get(), nullptr);
    return result >= 0;
}

}  // namespace game
