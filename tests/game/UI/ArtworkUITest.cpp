/*
 * Tests the dialog that shows a finished painting: which of its parts appear, what a tap does,
 * which events it reports, and how it looks when drawn. The fixture builds the view on a real
 * canvas and replaces its analytics and network hooks, so a test can read the events and switch
 * the connection. Clicks go through the test loop and the event system at positions taken from the
 * layout. The last test needs a GL context and checks pixels of a frame drawn off screen.
 */
#include "game/UI/ArtworkUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/UIRenderer.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/ProgressHelper.h"
#include "game/Other/ArtworkImageRenderer.h"
#include "game/Services/LocalServices.h"
#include "game/Services/ServicesSdk.h"
#include "tests/engine/Render/RenderTestContext.h"
#include "tests/game/Data/LogCapture.h"
#include "tests/game/Services/ServicesFixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

struct Logged {
    std::string name;
    nlohmann::json parameters;
};

class ArtworkUITest : public ::testing::Test {
protected:
    // The progress singleton is dropped before the preference store is opened on the new file, so
    // nothing from an earlier test is carried over. The event system is added before the view is
    // made, as the clicks of the tests depend on it.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "artwork-ui-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ProgressHelper::DestroyInstance();
        ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
        ds::Screen::SetSize(540, 960);
        loop.engine().AddSystem(std::make_unique<ds::EventSystem>());
        canvas = &ds::UIFactory::CreateCanvas("GUICanvas");
        view = &ArtworkUI::Create(canvas->gameObject(), "LevelCompleteDialog");
        view->AnalyticsSink = [this](const std::string& name, const nlohmann::json& p) {
            events.push_back({name, p});
        };
        // Reads the member at each call, so a test can change online between two showings without
        // setting the hook again.
        view->NetworkReachable = [this] { return online; };
    }
    void TearDown() override {
        ProgressHelper::DestroyInstance();
        fs::remove_all(folder);
    }
    int Sessions() const {
        // The default of -1 tells a counter that was never written from one that holds 0.
        return ds::PreferenceStore::Instance().GetInt(ArtworkUI::kDrawingSessionKey, -1);
    }
    glm::vec2 CenterOf(ds::GameObject& object) {
        // The position is only right after a layout pass, so the canvas is rebuilt before each
        // reading.
        canvas->Rebuild();
        return object.GetComponent<ds::RectTransform>()->ScreenCenter();
    }
    std::string TapLabel() const {
        return view->TapToContinueButton->FindChild("Text")->GetComponent<ds::Text>()->text;
    }

    fs::path folder;
    ds::TestLoop loop;
    ds::Canvas* canvas = nullptr;
    ArtworkUI* view = nullptr;
    std::vector<Logged> events;
    bool online = false;
};

TEST_F(ArtworkUITest, ImpressionsReachTheServicesAnalyticsLog) {
    // Without a sink the view sends its events to the installed services, which is the path the
    // game itself uses.
    view->AnalyticsSink = nullptr;
    LocalServicesOptions options;
    options.dataFolder = folder;
    options.showDialogs = false;
    ServicesSdk::Install(std::make_unique<LocalServices>(options));
    view->ShowShareButton = true;
    view->Show(false);
    // Takes the services down while their folder still exists, before TearDown deletes it, and
    // leaves none installed for the next test.
    ServicesSdk::Reset();
    std::vector<std::string> names;
    for (const auto& line : testing::ReadJsonLines(folder / "analytics.jsonl"))
        names.push_back(line.value("name", ""));
    EXPECT_NE(std::find(names.begin(), names.end(), "sharePopUpImpression"), names.end());
}

TEST_F(ArtworkUITest, EachShowCountsOnceAndTheNftButtonNeedsTheNetworkAndItsFlag) {
    struct Case {
        bool online, nftFlag, shareFlag;
        bool nftShown;
        std::vector<std::string> events;
        const char* line;
    };
    // The gallery button needs both the connection and its flag, and its impression is sent only
    // when it is shown. The log line follows the connection alone: the second case logs that the
    // button is enabled although its flag keeps it hidden. When both impressions are sent, the
    // gallery one comes first.
    const std::vector<Case> cases = {
        {false, true, false, false, {}, "NFT:: ArtworkUI: INTERNET OFF -> disable NFT button"},
        {true, false, false, false, {}, "NFT:: ArtworkUI: INTERNET ON -> enable NFT button"},
        {true, true, false, true, {"placeInDigitalGalleryPopUpImpression"}, "INTERNET ON"},
        {true,
         true,
         true,
         true,
         {"placeInDigitalGalleryPopUpImpression", "sharePopUpImpression"},
         "INTERNET ON"},
        {false, false, true, false, {"sharePopUpImpression"}, "INTERNET OFF"},
    };
    EXPECT_EQ(Sessions(), -1) << "no showing counted before the first";
    int shown = 0;
    for (const Case& c : cases) {
        online = c.online;
        view->ShowPlaceInDigitalGalleryButton = c.nftFlag;
        view->ShowShareButton = c.shareFlag;
        events.clear();
        // A new capture for each case, so a line logged by an earlier showing cannot satisfy the
        // check of this one.
        test::LogCapture log;
        view->Show(false);
        // The first showing takes the counter from unset to 1, and the fifth leaves it at 5,
        // whatever flags are set.
        EXPECT_EQ(Sessions(), ++shown);
        EXPECT_EQ(view->PlaceInDigitalGalleryButton->activeSelf(), c.nftShown) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        std::vector<std::string> names;
        for (const Logged& e : events) names.push_back(e.name);
        EXPECT_EQ(names, c.events);
        if (c.shareFlag) {
            // The share event is the last one sent, so it is the one at the back. With new
            // progress the mission reported is 1.
            EXPECT_EQ(events.back().parameters, (nlohmann::json{{"lastMissionID", 1}}));
        }
    }
}

TEST_F(ArtworkUITest, FlagsPickThePartsShownAndStartLocalizesTheTexts) {
    struct Case {
        bool title, back, share, tap;
    };
    // The second case turns each flag of the first round, so each part is seen both shown and
    // hidden on the same view.
    for (const Case& c : {Case{true, false, false, true}, Case{false, true, true, false}}) {
        view->ShowTitle = c.title;
        view->ShowBackButton = c.back;
        view->ShowShareButton = c.share;
        view->ShowTapToContinue = c.tap;
        view->Show(false);
        // The texts are localized when the component starts, which takes a frame, so the loop has
        // to step before they are read.
        loop.Step();
        EXPECT_TRUE(view->IsShown());
        EXPECT_EQ(view->Title->gameObject().activeInHierarchy(), c.title);
        EXPECT_EQ(view->BackButton->activeInHierarchy(), c.back);
        EXPECT_EQ(view->ShareButton->activeInHierarchy(), c.share);
        EXPECT_EQ(view->TapToContinueButton->FindChild("Text")->activeInHierarchy(), c.tap);
    }
    EXPECT_EQ(view->Title->text, "Awesome work!");
    EXPECT_EQ(TapLabel(), "Tap to continue");
    view->Hide();
    EXPECT_FALSE(view->IsShown());
}

TEST_F(ArtworkUITest, TappingAnywhereContinuesAndBackRunsItsAction) {
    int continued = 0, backs = 0;
    view->TapToContinueAction = [&] { ++continued; };
    view->ShowBackButton = true;
    view->Show(true);
    loop.StepSeconds(0.5);
    // Aims at the parent of the image, so the click lands on the painting with its frame.
    const glm::vec2 onPicture = CenterOf(*view->ArtworkImage->gameObject().parent());
    loop.Click(onPicture);
    loop.Click({40.0f, 40.0f});
    EXPECT_EQ(continued, 2) << "the painting and the backdrop both continue";
    EXPECT_TRUE(view->IsShown()) << "the action decides what follows";

    view->BackAction = [&] { ++backs; };
    // The button lies over an area that itself reacts to taps, so the click must stop at the
    // button and not also reach what is behind it.
    loop.Click(CenterOf(*view->BackButton));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(continued, 2) << "the back button does not continue";

    // Without actions both close the view.
    view->TapToContinueAction = nullptr;
    loop.Click({40.0f, 40.0f});
    EXPECT_FALSE(view->IsShown());
    view->Show(false);
    view->BackAction = nullptr;
    // Called directly instead of through a click, to test only what happens when no action is set.
    view->OnBackPressed();
    EXPECT_FALSE(view->IsShown());

    int placed = 0;
    auto sub = ArtworkUI::PlaceInDigitalGalleryAction().Subscribe([&] { ++placed; });
    // The view is hidden by now, and the action is reached through a static function, so a
    // listener needs no pointer to the view.
    view->PlaceInDigitalGalleryBtn();
    EXPECT_EQ(placed, 1);
}

TEST_F(ArtworkUITest, ShowsTheWholePaintingAndFadesItKeepingItsColour) {
    auto painting = std::make_shared<const ds::Image>(1086, 1572);
    view->SetArtworkImage(painting);
    ds::UIImage& picture = *view->ArtworkImage;
    EXPECT_TRUE(picture.enabled());
    ASSERT_TRUE(picture.sprite);
    // The sprite has the full size of the image and its texture coordinates run from 0 to 1, so no
    // part of the painting is cut off.
    EXPECT_EQ(picture.sprite->size, glm::vec2(1086, 1572));
    EXPECT_EQ(picture.sprite->uvMin, glm::vec2(0));
    EXPECT_EQ(picture.sprite->uvMax, glm::vec2(1));
    EXPECT_EQ(view->ShownImage(), painting);

    // Three different channel values make it visible if setting the alpha also reset or mixed up
    // the colour.
    picture.color = ds::Color{0.5f, 0.6f, 0.7f, 1.0f};
    view->SetImageAlpha(0.0f);
    EXPECT_EQ(picture.color, (ds::Color{0.5f, 0.6f, 0.7f, 0.0f}));

    // Passing null takes the painting away: the image is switched off as well as losing its
    // sprite, so no blank rectangle is drawn in its place.
    view->SetArtworkImage(nullptr);
    EXPECT_FALSE(picture.enabled());
    EXPECT_FALSE(picture.sprite);
    EXPECT_EQ(view->ShownImage(), nullptr);
}

class ArtworkUIRenderTest : public ArtworkUITest {
protected:
    // A missing window ends the set-up before the base version runs. GoogleTest then skips the
    // test body but still calls TearDown.
    void SetUp() override {
        ASSERT_NE(ds::test::SharedRenderContext().window, nullptr) << "no GL context";
        ds::test::SharedRenderContext().window->MakeCurrent();
        ArtworkUITest::SetUp();
    }
};

// The dialog as the player sees it, written to /tmp/dripswing_artwork_dialog.png: the framed
// painting sits on the card, centred, above the tap-to-continue label.
TEST_F(ArtworkUIRenderTest, DrawsTheFramedPaintingOnItsCard) {
    ds::Image paint(2000, 2000);
    for (int y = 0; y < 2000; ++y) {
        for (int x = 0; x < 2000; ++x) {
            // Each pixel takes four bytes, in the order red, green, blue and alpha.
            std::uint8_t* p = paint.Row(y) + x * 4;
            // Makes diagonal bands: where x + y is 100 the division gives 0 and the pixel is
            // orange, and where it is 200 it gives 1 and the pixel is blue.
            const bool stripe = ((x + y) / 150) % 2 == 0;
            p[0] = stripe ? 240 : 60;
            p[1] = stripe ? 120 : 170;
            p[2] = stripe ? 80 : 210;
            p[3] = 255;
        }
    }
    const ds::Image art = ArtworkImageRenderer::GenerateArtworkTexture(
        paint, ds::Color::FromBytes(35, 33, 36), CanvasShape::Heart);
    view->SetArtworkImage(std::make_shared<const ds::Image>(art));
    view->Show(true);
    loop.StepSeconds(1.0);

    // The draw list is built from the finished layout, so the rebuild comes first.
    canvas->Rebuild();
    ds::UIDrawList list;
    canvas->BuildDrawList(list);
    // The target has the same 540 by 960 size as the screen set in SetUp, so screen positions can
    // be used directly as pixel positions.
    ds::RenderTarget target(540, 960, false);
    target.Bind();
    // The greenish background, about 140, 191, 153 in bytes, is far from the card's cream, so a
    // card that was not drawn cannot pass the check below.
    target.Clear({0.55f, 0.75f, 0.6f, 1.0f});
    ds::UIRenderer(ds::test::SharedRenderContext().renderer->Quads(),
                   *ds::test::SharedRenderContext().text)
        .Draw(list, 540, 960);
    const ds::Image frame = target.ReadBack();
    EXPECT_TRUE(ds::test::WritePng(frame, "/tmp/dripswing_artwork_dialog.png"));

    // The heart's middle shows the painting; the card's corner shows the cream card.
    const glm::vec2 centre =
        view->ArtworkImage->gameObject().GetComponent<ds::RectTransform>()->ScreenCenter();
    const glm::u8vec4 middle = ds::test::ScreenPixel(frame, centre.x, centre.y);
    // The middle may fall in either kind of band, so both colours are accepted, with a small
    // tolerance for scaling and blending.
    EXPECT_TRUE(ds::test::Near(middle, {240, 120, 80, 255}, 6) ||
                ds::test::Near(middle, {60, 170, 210, 255}, 6))
        << int(middle.r) << "," << int(middle.g) << "," << int(middle.b);
    const auto corners = view->Card->GetComponent<ds::RectTransform>()->ScreenCorners();
    // Moves 40 pixels from the first corner along both axes, so the sample is taken inside the
    // card and not on its edge.
    const glm::u8vec4 card = ds::test::ScreenPixel(frame, corners[0].x + 40, corners[0].y + 40);
    EXPECT_TRUE(ds::test::Near(card, {255, 247, 237, 255}, 4))
        << int(card.r) << "," << int(card.g) << "," << int(card.b);
}

}  // namespace
}  // namespace game
