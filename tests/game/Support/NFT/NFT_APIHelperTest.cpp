/*
 * Checks the e-mail rule, the parsing of answers, and the five requests the NFT client can send,
 * together with their failures. The first two tests call plain functions on text, and the others
 * run against the fixture's local backend. There each call returns a handle and the answer arrives
 * later in a callback on the main thread queue, so a test keeps the handle in scope while
 * DrainUntil waits. The callbacks write to local variables by reference, which is why the place
 * where a handle is declared matters.
 */
#include "game/Support/NFT/NFT_APIHelper.h"

#include "game/Support/NFT/NFTUtils.h"
#include "tests/game/Support/NFT/NFTBackendFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace game::test {
namespace {

using namespace std::chrono_literals;
using ds::test::DrainUntil;

TEST(NFTEmailRuleTest, AcceptsExactlyTheRulesAddresses) {
    struct Case {
        std::string email;
        bool valid;
    };
    // The refused addresses cover a domain without a dot, a dot at the edge of the name or
    // doubled, a hyphen at the edge of a domain label, white space, a second line break, and a
    // missing side of the @ sign.
    const std::vector<Case> cases = {
        {"ann@example.com", true},
        {"ANN@Example.COM", true},
        {"a.b+tag@mail.example.org", true},
        {"o'neil`{x}~@example.com", true},
        {"ann@example.com\n", true},  // one final line break, as \Z allows
        {"ann@example.com\n\n", false},
        {"ann@localhost", false},
        {"ann.@example.com", false},
        {".ann@example.com", false},
        {"an..n@example.com", false},
        {"ann@-example.com", false},
        {"ann@example-.com", false},
        {"ann smith@example.com", false},
        {"ann@example.com x", false},
        {"\nann@example.com", false},
        {"", false},
        {"@example.com", false},
        {"ann@", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NFT_APIHelper::IsEmailValid(c.email), c.valid) << '"' << c.email << '"';
    }
    // A long text built to make a backtracking matcher run away is refused, and quickly.
    std::string hostile = std::string(3000, 'a') + "@";
    // Makes 3000 + 1 + 6000 = 9001 characters. The domain has no dot and ends in a hyphen, so it
    // cannot match, but a matcher that retries each way to split the repeated part would take far
    // too long to find that out.
    for (int i = 0; i < 3000; ++i) hostile += "a-";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(NFT_APIHelper::IsEmailValid(hostile));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

// Parsing picks the members it knows and checks the type of each one. Unknown members such as
// extra are passed over, and a value of the wrong type leaves its field at the default instead of
// failing the whole answer.
TEST(NFTResponsesTest, ReadListedMembersAndLeaveTheRestEmpty) {
    const auto player = PlayerInfo_Response::Parse(
        R"({"status":"ok","error":"exists","meta":["m1",2],"extra":1,
            "data":{"id":"p1","name":"ann","email":"ann@example.com","wallets":["w1","w2"],
                    "isEmailVerified":true,"externalPlayerId":"ann","gameId":7}})");
    EXPECT_EQ(player.status, "ok");
    EXPECT_EQ(player.error, "exists");
    // The number 2 in the list is skipped and the text beside it is kept, so one bad element does
    // not cost the others.
    EXPECT_EQ(player.meta, std::vector<std::string>{"m1"});
    EXPECT_EQ(player.data.email, "ann@example.com");
    EXPECT_EQ(player.data.wallets, (std::vector<std::string>{"w1", "w2"}));
    EXPECT_TRUE(player.data.isEmailVerified);
    EXPECT_EQ(player.data.gameId, "");  // a number where text belongs stays empty

    EXPECT_EQ(
        ImageUpload_Response::Parse(R"({"data":{"location":"https://cdn/x.jpeg"}})").data.location,
        "https://cdn/x.jpeg");
    EXPECT_EQ(GenerateOneTimeLink_Response::Parse(R"({"data":{"url":"https://g/l?t=1"}})").data.url,
              "https://g/l?t=1");
    // The five bodies are empty, not JSON, JSON with an array at the top, data that is text
    // instead of an object, and an object cut off half way. Parse has to return empty fields for
    // each of them without throwing, because a backend or proxy may send such things.
    for (const std::string body : {"", "not json", "[1,2]", R"({"data":"x"})", "{\"data\":{"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(GenerateOneTimeLink_Response::Parse(body).data.url, "");
        EXPECT_EQ(ImageUpload_Response::Parse(body).data.location, "");
        EXPECT_EQ(PlayerInfo_Response::Parse(body).data.id, "");
    }
}

class NFT_APIHelperTest : public NFTBackendFixture {};

// All five requests are under way together, so their answers may come in any order. Each callback
// therefore tags its code with the name of its operation, and the codes are sorted before they are
// compared.
TEST_F(NFT_APIHelperTest, EveryOperationSendsItsRequestAndHearsItsAnswer) {
    Answer("POST", "/v1/players", 201, R"({"status":"created","error":""})");
    Answer("POST", "/v1/storage/upload", 200,
           R"({"data":{"location":"https://cdn.example/img.jpeg"}})");
    Answer("POST", "/v1/token/mint", 201);
    Answer("POST", "/v1/auth/genOtt", 200,
           R"({"data":{"url":"https://gallery.example/login?ott=S3CR3T"}})");
    Answer("GET", "/v1/players", 204);
    StartBackend();

    std::vector<std::string> codes;
    std::string location, link;
    // The zero byte and the CR LF pair are there on purpose: the image would arrive short or
    // changed if the upload treated it as C text or as lines.
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0x00, '\r', '\n', 0xFF, 0xD9};
    {
        // The handles live in this inner block until all five answers are in, because dropping a
        // handle cancels its callback.
        auto create = NFT_APIHelper::POST_CreateNewPlayer(
            "ann.lee@example.com", [&](const std::string& code, const PlayerInfo_Response& r) {
                codes.push_back("create " + code + " " + r.status);
            });
        auto upload = NFT_APIHelper::POST_UploadImage(
            jpeg, "ann.lee@example.com",
            [&](const std::string& code, const ImageUpload_Response& r) {
                codes.push_back("upload " + code);
                location = r.data.location;
            });
        auto mint = NFT_APIHelper::POST_MintImage(
            "ann.lee@example.com", kToken, "https://cdn.example/img.jpeg",
            [&](const std::string& code) { codes.push_back("mint " + code); });
        auto linkRequest = NFT_APIHelper::POST_GenerateOneTimeLink(
            GenerateOneTimeLinkType::email, "ann.lee@example.com", "",
            [&](const std::string& code, const GenerateOneTimeLink_Response& r) {
                codes.push_back("link " + code);
                link = r.data.url;
            });
        auto check = NFT_APIHelper::GET_IsMailRegistered(
            "ann+x@example.com",
            [&](const std::string& code) { codes.push_back("check " + code); });
        // If the wait fails, the ASSERT leaves the test here. The handles are then destroyed
        // before codes, location and link, which their callbacks write to.
        ASSERT_TRUE(DrainUntil([&] { return codes.size() == 5; }));
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"check 204", "create 201 created", "link 200",
                                               "mint 201", "upload 200"}));
    EXPECT_EQ(location, "https://cdn.example/img.jpeg");
    EXPECT_EQ(link, "https://gallery.example/login?ott=S3CR3T");

    auto seen = Seen();
    ASSERT_EQ(seen.size(), 5u);
    // The key includes the method because creating and checking a player share the path
    // /v1/players. Looking up a request that never came gives an empty record, so the expectations
    // below fail with a message.
    std::map<std::string, SeenRequest> byPath;
    for (const SeenRequest& r : seen) {
        EXPECT_EQ(r.apiKey, kApiKey) << r.path;
        byPath[r.method + " " + r.path] = r;
    }
    const SeenRequest& create = byPath["POST /v1/players"];
    EXPECT_EQ(create.contentType, "application/json");
    // The name and the external id are both the part of the address before the @ sign, here
    // ann.lee.
    EXPECT_EQ(create.body,
              R"({"name":"ann.lee","email":"ann.lee@example.com","externalPlayerId":"ann.lee"})");
    const SeenRequest& mint = byPath["POST /v1/token/mint"];
    EXPECT_EQ(mint.contentType, "application/json");
    // The body is compared as text, so the order of its members counts as well as their values.
    // The amount is the number 1, not a string.
    EXPECT_EQ(mint.body, std::string(R"({"amount":1,"gameTokenId":")") + kToken +
                             R"(","imageUrl":"https://cdn.example/img.jpeg",)"
                             R"("attributes":{"damage":""},"email":"ann.lee@example.com"})");
    EXPECT_EQ(byPath["POST /v1/auth/genOtt"].body,
              R"({"type":"email","value":"ann.lee@example.com"})");
    const SeenRequest& upload = byPath["POST /v1/storage/upload"];
    // With a start position of 0, rfind returns 0 only when the text begins with the prefix. The
    // boundary after it is left open, as it may differ from one request to the next.
    EXPECT_EQ(upload.contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_EQ(upload.fileField, "file");
    EXPECT_EQ(upload.fileName, "filename.jpeg");
    EXPECT_EQ(upload.fileType, "image/jpeg");
    EXPECT_EQ(upload.fileBytes, std::string(jpeg.begin(), jpeg.end()));
    EXPECT_EQ(upload.body.find("ann.lee"), std::string::npos);  // the e-mail is not sent
    const SeenRequest& check = byPath["GET /v1/players"];
    // The plus sign arrives whole only if the client escapes it, since a bare plus in a query
    // string is read as a space.
    EXPECT_EQ(check.query, "ann+x@example.com");
    EXPECT_EQ(check.contentType, "application/json");

    // The log names operations, codes and lengths, never the key, the link or an e-mail.
    EXPECT_TRUE(
        log.Contains("NFT:: NFT_APIHelper:: POST_GenerateOneTimeLink -> Response: \n "
                     "StatusCode = 200\nJson = ("));
    // Searches each captured line for the name part of both addresses. The domain may appear,
    // because log lines keep it for diagnosis and replace only what stands before the @ sign.
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
        EXPECT_EQ(line.find("S3CR3T"), std::string::npos) << line;
        EXPECT_EQ(line.find("ann.lee"), std::string::npos) << line;
        EXPECT_EQ(line.find("ann+x"), std::string::npos) << line;
    }
    EXPECT_TRUE(log.Contains("<redacted>@example.com"));
}

TEST_F(NFT_APIHelperTest, CreatePlayerKeepsTheFirstEmailWhateverTheAnswer) {
    Answer("POST", "/v1/players", 500);
    StartBackend();
    // The second pass uses another address to show that the one already stored is not overwritten.
    // Both passes are answered with 500, so storing cannot depend on success.
    for (const char* email : {"first@example.com", "second@example.com"}) {
        // Declared inside the loop so that it starts empty on each pass. Otherwise the second wait
        // would end at once on the code from the first.
        std::string code;
        auto handle = NFT_APIHelper::POST_CreateNewPlayer(
            email, [&](const std::string& c, const PlayerInfo_Response&) { code = c; });
        EXPECT_EQ(NFTUtils::GetUserEmail(), "first@example.com");  // stored before sending
        ASSERT_TRUE(DrainUntil([&] { return !code.empty(); }));
        EXPECT_EQ(code, "500");
    }
    EXPECT_EQ(NFTUtils::GetUserEmail(), "first@example.com");
}

// The backend sleeps for 1 s while the client may wait only 0.3 s, so the client has to give up by
// itself. Code 0 stands for a request that ended without an HTTP status.
TEST_F(NFT_APIHelperTest, AStalledBackendEndsOnceWithCodeZeroWithinTheTimeOut) {
    server.server.Post("/v1/auth/genOtt", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(1s);
        res.status = 200;
    });
    StartBackend(0.3);
    int calls = 0;
    std::string code;
    const auto started = std::chrono::steady_clock::now();
    auto handle = NFT_APIHelper::POST_GenerateOneTimeLink(
        GenerateOneTimeLinkType::email, "ann@example.com", "",
        [&](const std::string& c, const GenerateOneTimeLink_Response&) {
            ++calls;
            code = c;
        });
    ASSERT_TRUE(DrainUntil([&] { return calls > 0; }));
    // The limit is far above 0.3 s so that a slow machine does not fail the test.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_EQ(code, "0");
    // Waits a little and drains once more, so that a second callback queued just after the first
    // would be counted.
    std::this_thread::sleep_for(50ms);
    ds::MainThreadQueue::Instance().Drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(NFT_APIHelperTest, DroppedHandleMeansNoCallbackAndNoBackendMeansCodeZero) {
    server.server.Post("/v1/token/mint", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(100ms);
        res.status = 201;
    });
    StartBackend();
    int calls = 0;
    {
        // The handle is destroyed at the end of this block, while the backend is still in its 100
        // ms sleep.
        auto handle = NFT_APIHelper::POST_MintImage("ann@example.com", kToken, "https://x/y",
                                                    [&](const std::string&) { ++calls; });
    }
    // 300 ms is enough for the answer that takes 100 ms to come back, so a callback that had
    // survived its handle would run in the drain below.
    std::this_thread::sleep_for(300ms);
    ds::MainThreadQueue::Instance().Drain();
    EXPECT_EQ(calls, 0);

    NFT_APIHelper::Configure({});
    EXPECT_FALSE(NFT_APIHelper::IsConfigured());
    std::string code;
    // There is no wait between this call and the check of the code: an unconfigured client reports
    // 0 before the call returns.
    auto handle = NFT_APIHelper::POST_MintImage("ann@example.com", kToken, "https://x/y",
                                                [&](const std::string& c) { code = c; });
    EXPECT_EQ(code, "0");
}

}  // namespace
}  // namespace game::test
