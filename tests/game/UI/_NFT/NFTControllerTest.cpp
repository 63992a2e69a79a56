/*
 * Follows a press on the viewer's gallery button through the e-mail popup, the backend requests
 * and the success popup, against a local HTTP server whose answers each test picks. A test
 * registers its answers, starts the backend, presses and, when no e-mail is stored, enters one.
 * Answers arrive in real time, so RunUntil steps frames until the wanted state appears, while
 * Settle gives unwanted requests and answers time to show up. Outcomes are read from the requests
 * seen, the preferences, the popups and the captured log.
 */
#include "game/UI/_NFT/NFTController.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/SystemInfo.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/InputField.h"
#include "engine/UI/UIFactory.h"
#include "game/Support/NFT/NFTUtils.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/_NFT/NFTConfirmationPopup.h"
#include "game/UI/_NFT/NFTSuccessPopup.h"
#include "tests/game/Support/NFT/NFTBackendFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace game::test {
namespace {

using namespace std::chrono_literals;

// The ott value is a distinctive word, so that the log can be searched for it alone, even if the
// link were written only in part.
constexpr const char* kLink = "https://gallery.example/login?ott=T0K3N";

class NFTControllerTest : public NFTBackendFixture {
protected:
    void SetUp() override {
        NFTBackendFixture::SetUp();
        ds::GameObject& canvas = ds::UIFactory::CreateCanvas("Canvas").gameObject();
        view = &ArtworkUI::Create(canvas);
        view->ShowPlaceInDigitalGalleryButton = true;
        // The reachability check is replaced so that the outcome does not depend on the network of
        // the machine running the tests.
        view->NetworkReachable = [] { return true; };
        controller = &NFTController::Create(*view);
        ds::Image painting(40, 60);
        // A flat picture will do: the upload is only checked for being a JPEG that decodes.
        for (auto& byte : painting.pixels) byte = 200;
        view->SetArtworkImage(std::make_shared<const ds::Image>(painting));
        view->Show(false);
        loop.Step(2);
    }
    void TearDown() override {
        // Openers set by the tests capture local variables by reference, so they must be gone
        // before another test can trigger one.
        ds::SystemInfo::SetUrlOpener(nullptr);
        NFTBackendFixture::TearDown();
    }

    // Steps frames in real time until the predicate holds or the limit passes.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            loop.Step(1);
            if (done())
                return true;
            std::this_thread::sleep_for(2ms);
        }
        // One last look after the deadline, so that a state reached during the final sleep still
        // counts.
        return done();
    }
    // Lets answers that should not come have their chance.
    void Settle() {
        // 40 turns of 5 ms give at least 200 ms of real time and 40 frames in which a late answer
        // could be handled.
        for (int i = 0; i < 40; ++i) {
            loop.Step(1);
            std::this_thread::sleep_for(5ms);
        }
    }

    NFTConfirmationPopup& Confirmation() { return *controller->confirmationPopup; }
    NFTSuccessPopup& Success() { return *controller->successPopup; }
    bool SuccessShown() { return Success().gameObject().activeSelf(); }
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const SeenRequest& r : Seen()) paths.push_back(r.path);
        return paths;
    }
    void Press() { view->PlaceInDigitalGalleryBtn(); }
    // Types and confirms without stepping a frame, so checks right after it see what the
    // confirmation did by itself.
    void Enter(const std::string& email) {
        Confirmation().emailField->SetText(email);
        Confirmation().ConfirmBtn();
    }
    std::string StoredLink() {
        return Prefs().GetString(NFT_APIHelper::NFT_ONE_TIME_LINK_PLAYER_PREFS, "");
    }

    ds::TestLoop loop;
    ArtworkUI* view = nullptr;
    NFTController* controller = nullptr;
};

TEST_F(NFTControllerTest, AFirstPressRegistersUploadsMintsAndStoresTheLink) {
    Answer("POST", "/v1/players", 201);
    Answer("POST", "/v1/storage/upload", 200,
           R"({"data":{"location":"https://cdn.example/a.jpeg"}})");
    Answer("POST", "/v1/token/mint", 201);
    // The pieces join to {"data":{"url":"<kLink>"}}; the link is spliced in so that the answer and
    // the later comparisons share one constant.
    Answer("POST", "/v1/auth/genOtt", 200, std::string(R"({"data":{"url":")") + kLink + "\"}}");
    StartBackend();

    Press();
    ASSERT_TRUE(Confirmation().gameObject().activeSelf());
    EXPECT_FALSE(Confirmation().vIcon->activeSelf());
    Enter("Ann.Lee@Example.com");
    // The tick and the disabled button appear at once, before any answer, so the same e-mail
    // cannot be confirmed twice while the request runs.
    EXPECT_TRUE(Confirmation().vIcon->activeSelf());
    EXPECT_FALSE(Confirmation().confirmBtn->interactable());
    // The link request runs beside the upload and mint, so the success popup may show before the
    // mint has arrived. Waiting for four requests as well makes the order checks below complete.
    ASSERT_TRUE(RunUntil([&] { return SuccessShown() && Seen().size() == 4; }));

    const auto paths = Paths();
    EXPECT_EQ(paths.front(), "/v1/players");  // the player first, the mint after its upload
    EXPECT_LT(std::find(paths.begin(), paths.end(), "/v1/storage/upload"),
              std::find(paths.begin(), paths.end(), "/v1/token/mint"));
    for (const SeenRequest& r : Seen()) {
        if (r.path == "/v1/storage/upload") {
            // An assertion rather than an expectation, since the next check reads the first byte
            // and must not run on an empty upload.
            ASSERT_GE(r.fileBytes.size(), 2u);
            EXPECT_EQ(static_cast<unsigned char>(r.fileBytes[0]), 0xFF);  // a JPEG
            EXPECT_TRUE(ds::ImageCodec::DecodeJpeg(
                std::vector<std::uint8_t>(r.fileBytes.begin(), r.fileBytes.end())));
        }
        // The mint must name the location that the upload answered with, which is why it cannot
        // start before that answer.
        if (r.path == "/v1/token/mint") {
            EXPECT_NE(r.body.find(R"("imageUrl":"https://cdn.example/a.jpeg")"), std::string::npos);
        }
    }
    EXPECT_EQ(StoredLink(), kLink);
    // The address is kept as typed, capitals included.
    EXPECT_EQ(NFTUtils::GetUserEmail(), "Ann.Lee@Example.com");
    EXPECT_FALSE(Confirmation().gameObject().activeSelf());
    EXPECT_FALSE(view->PlaceInDigitalGalleryButton->activeSelf());
    EXPECT_EQ(Success().url, kLink);

    // The browser button opens the stored link; the log never shows it nor the key or e-mail.
    std::vector<std::string> opened;
    ds::SystemInfo::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Success().CheckYourGalleryBtn();
    EXPECT_EQ(opened, std::vector<std::string>{kLink});
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("T0K3N"), std::string::npos) << line;
        EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
        EXPECT_EQ(line.find("Ann.Lee"), std::string::npos) << line;
    }
}

// A 400 whose error says the player is already registered counts as success, so the flow goes on.
// The failed upload ends only its own branch: the mint is skipped and the link is still fetched
// and stored.
TEST_F(NFTControllerTest, CreateAnsweredAlreadyRegisteredStillUploadsAndFetchesTheLink) {
    Answer("POST", "/v1/players", 400, R"({"error":"already registered"})");
    Answer("POST", "/v1/storage/upload", 500);
    Answer("POST", "/v1/auth/genOtt", 200, std::string(R"({"data":{"url":")") + kLink + "\"}}");
    StartBackend();
    Press();
    Enter("ann@example.com");
    ASSERT_TRUE(RunUntil([&] { return SuccessShown(); }));
    EXPECT_TRUE(log.Contains("CreatePlayer SUCCEED  -> ERROR: already registered"));
    // Awaited separately, because the upload branch may finish after the popup that follows the
    // link.
    EXPECT_TRUE(RunUntil([&] { return log.Contains("UploadImage FAILED -> skip MintImage"); }));
    EXPECT_EQ(StoredLink(), kLink);
}

TEST_F(NFTControllerTest, CreateFailingStopsWithThePopupOpenAndTheEmailKept) {
    Answer("POST", "/v1/players", 500);
    StartBackend();
    Press();
    Enter("ann@example.com");
    ASSERT_TRUE(RunUntil([&] { return log.Contains("CreatePlayer FAILED"); }));
    // The failure is logged by now; the pause lets an upload or link request that should not
    // follow reach the server before the paths are compared.
    Settle();
    EXPECT_EQ(Paths(), std::vector<std::string>{"/v1/players"});
    EXPECT_FALSE(SuccessShown());
    // After a failed creation the popup stays as the confirmation left it, ticked and with its
    // button disabled, and the e-mail is stored all the same.
    EXPECT_TRUE(Confirmation().gameObject().activeSelf());
    EXPECT_TRUE(Confirmation().vIcon->activeSelf());
    EXPECT_FALSE(Confirmation().confirmBtn->interactable());
    EXPECT_EQ(NFTUtils::GetUserEmail(), "ann@example.com");
}

TEST_F(NFTControllerTest, LaterPressesSkipThePopupAndAFailedLinkKeepsTheOldOne) {
    // A stored e-mail is what makes a press skip the popup and the player request.
    NFTUtils::SaveUserEmail("ann@example.com");
    Prefs().SetString(NFT_APIHelper::NFT_ONE_TIME_LINK_PLAYER_PREFS, kLink);
    Answer("POST", "/v1/storage/upload", 200, R"({"data":{"location":"https://cdn/x"}})");
    Answer("POST", "/v1/token/mint", 500);
    Answer("POST", "/v1/auth/genOtt", 500);
    StartBackend();
    Press();
    EXPECT_FALSE(Confirmation().gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return SuccessShown(); }));
    ASSERT_TRUE(RunUntil([&] { return log.Contains("MintImage FAILED"); }));
    auto paths = Paths();
    // Sorted because the link request may arrive before, between or after the upload and the mint.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/v1/auth/genOtt", "/v1/storage/upload",
                                               "/v1/token/mint"}));
    // A link request answered with 500 leaves the stored link in place, and the success popup
    // still offers it.
    EXPECT_EQ(StoredLink(), kLink);
    EXPECT_EQ(Success().url, kLink);
}

TEST_F(NFTControllerTest, AStalledBackendStillEndsInTheSuccessPopup) {
    // The pattern matches any POST path, and the answer comes after 1.5 seconds, well past the 0.3
    // second time-out given to StartBackend.
    server.server.Post(".*", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(1500ms);
        res.status = 200;
    });
    StartBackend(0.3);
    NFTUtils::SaveUserEmail("ann@example.com");
    const auto started = std::chrono::steady_clock::now();
    Press();
    ASSERT_TRUE(RunUntil([&] { return SuccessShown(); }, 3s));
    // The limit lies between the two times: a popup within 1.2 seconds can only come from the
    // time-out at 0.3, not from the answer at 1.5.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1200ms);
    EXPECT_EQ(StoredLink(), "");
    // With no link ever received the browser button opens nothing.
    int opened = 0;
    ds::SystemInfo::SetUrlOpener([&](const std::string&) { return ++opened > 0; });
    Success().CheckYourGalleryBtn();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(log.Contains("no gallery link was ever received"));
}

TEST_F(NFTControllerTest, AnInvalidEmailKeepsThePopupOpenForCorrection) {
    StartBackend();
    Press();
    // The rejected forms are a domain without a dot, an empty text and a dot right before the at
    // sign. The button must stay enabled after each, or the next address could not be confirmed.
    for (const char* email : {"ann@localhost", "", "ann.@example.com"}) {
        SCOPED_TRACE(email);
        Enter(email);
        EXPECT_TRUE(Confirmation().gameObject().activeSelf());
        EXPECT_TRUE(Confirmation().emailNotCorrectLabel->activeSelf());
        EXPECT_TRUE(Confirmation().xIcon->activeSelf());
        EXPECT_FALSE(Confirmation().vIcon->activeSelf());
        EXPECT_TRUE(Confirmation().confirmBtn->interactable());
    }
    Settle();
    // Rejected addresses neither reach the server nor get stored.
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(NFTUtils::GetUserEmail(), "");
}

TEST_F(NFTControllerTest, OnlyHttpsLinksOpenAndAGoneControllerHearsNothing) {
    std::vector<std::string> opened;
    ds::SystemInfo::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Prefs().SetString(NFT_APIHelper::NFT_ONE_TIME_LINK_PLAYER_PREFS, "http://gallery.example/x");
    // The popup is opened by hand, since no request has run that would show it; the plain http
    // link must then be refused.
    Success().gameObject().SetActive(true);
    Success().CheckYourGalleryBtn();
    EXPECT_TRUE(opened.empty());

    // The 200 ms delay leaves time to destroy the viewer before the answers come back.
    server.server.Post(".*", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(200ms);
        res.status = 200;
    });
    StartBackend();
    NFTUtils::SaveUserEmail("ann@example.com");
    Success().gameObject().SetActive(false);
    Press();
    ds::GameObject::Destroy(view->gameObject());
    // Two pauses make at least 400 ms, twice the server's delay, so the answers have had their
    // chance. Neither the success nor the failure line may appear, as the one waiting for them is
    // gone.
    Settle();
    Settle();
    EXPECT_FALSE(log.Contains("GenerateOneTimeLink -> stored link"));
    EXPECT_FALSE(log.Contains("GenerateOneTimeLink -> FAILED"));
}

}  // namespace
}  // namespace game::test
