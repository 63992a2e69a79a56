/*
 * Opens the gallery screen on a real painting store in a temporary folder and uses it as a player
 * would: scrolling aside, it lists, taps, likes and shares. Paintings are stored first, then the
 * panel is built and stepped, and thumbnails are awaited in real time because a worker decodes
 * them. Clicks go through the canvas at the centre of the object's rectangle. Each painting has
 * its own shade of red, so a test can tell from one pixel which of them reached the viewer or the
 * share folder.
 */
#include "game/UI/GalleryUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/ShareSheet.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "game/Managers/GalleryManager.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/GalleryScreen.h"
#include "game/UI/MenuPanels.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class GalleryUITest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gallery-ui-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs the string's
        // own mutable buffer, and the folder is read from that string afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ds::DataFolder::SetPath(folder);
        ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
        ds::ShareSheet::SetFolder(folder / "Share");
        // Dropped after the paths have changed, so that the next use of the manager starts from
        // this test's folder and not from state an earlier test left in memory.
        GalleryManager::DestroyInstance();
        ds::Screen::SetSize(540, 960);
        loop.engine().AddSystem(std::make_unique<ds::EventSystem>());
        canvas = &ds::UIFactory::CreateCanvas("Canvas");
    }
    void TearDown() override {
        // The manager goes before the folder is deleted, so none outlives the files it was working
        // with.
        GalleryManager::DestroyInstance();
        ds::ShareSheet::SetFolder({});
        fs::remove_all(folder);
    }

    // Stores `count` paintings of width × 1.5 width whose red channel tells them apart.
    void Paint(int count, int width = 600) {
        for (int i = 0; i < count; ++i) {
            ds::Image picture(width, width * 3 / 2);
            for (std::size_t p = 0; p < picture.pixels.size(); p += 4) {
                // Red is 20 for the first painting, 21 for the second, 22 for the third. It starts
                // again at 20 with every call, and the largest batch here, 54, ends at 73, well
                // inside a byte.
                picture.pixels[p] = static_cast<std::uint8_t>(20 + i);
                picture.pixels[p + 1] = 120;
                picture.pixels[p + 2] = 200;
                picture.pixels[p + 3] = 255;
            }
            ASSERT_TRUE(GalleryManager::Instance().SaveImage(i + 1, picture));
        }
    }
    GalleryUI& Open() {
        MenuPanelHost host;
        host.close = [this] { ++closed; };
        panel =
            &ds::UIFactory::CreateStretched(canvas->gameObject(), MenuPanels::Gallery).gameObject();
        GalleryUI& gallery = GalleryScreen::Build(*panel, host);
        // The panel is stepped before the reference is handed out, so tests start from a gallery
        // that has already had frames to settle.
        loop.Step(2);
        return gallery;
    }
    // Steps frames in real time until the predicate holds (thumbnails decode on a worker).
    bool RunUntil(const std::function<bool()>& done) {
        // A hang in decoding ends as a false result after ten seconds instead of blocking the run.
        // The sleep between frames gives the worker time, and the predicate gets one last try
        // after the deadline.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            loop.Step(1);
            if (done())
                return true;
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }
    void Click(ds::GameObject& object) {
        // The layout is rebuilt first, since the click position is read from the rectangle and
        // would be stale after a change.
        canvas->Rebuild();
        loop.Click(object.GetComponent<ds::RectTransform>()->ScreenCenter());
        loop.Step(1);
    }
    // The store returns the oldest first. Inserting each id at the front turns a, b, c into c, b,
    // a, the order expected of the grid.
    std::vector<std::int64_t> StoredIdsNewestFirst() {
        std::vector<std::int64_t> ids;
        for (const GalleryImage& image : GalleryManager::Instance().GetImages())
            ids.insert(ids.begin(), image.id);
        return ids;
    }

    fs::path folder;
    ds::TestLoop loop;
    ds::Canvas* canvas = nullptr;
    ds::GameObject* panel = nullptr;
    int closed = 0;
};

TEST_F(GalleryUITest, TheGridListsNewestFirstAndTheShadowShowsOnlyWhenItFillsTheView) {
    struct Case {
        int paintings;
        bool shadow;
    };
    for (const Case c : {Case{0, false}, Case{3, false}, Case{54, true}}) {
        SCOPED_TRACE(c.paintings);
        // The store outlives each case, so the three paintings of the second would otherwise still
        // be counted in the third.
        for (const GalleryImage& image : GalleryManager::Instance().GetImages())
            GalleryManager::Instance().DeleteGalleryImage(image.id);
        Paint(c.paintings, 300);
        GalleryUI& gallery = Open();
        EXPECT_EQ(gallery.ItemIds(), StoredIdsNewestFirst());
        EXPECT_EQ(gallery.EmptyLabel->activeSelf(), c.paintings == 0);
        // With no paintings this holds on the first frame; otherwise it waits until every
        // thumbnail has arrived.
        ASSERT_TRUE(RunUntil([&] { return gallery.LoadedThumbnails() == c.paintings; }));
        EXPECT_EQ(gallery.BottomShadow->activeSelf(), c.shadow);
        ds::GameObject::Destroy(*panel);
        loop.Step(1);
    }
}

TEST_F(GalleryUITest, EachOpeningRebuildsFromTheStoreAndHidesTheViewer) {
    Paint(2);
    GalleryUI& gallery = Open();
    gallery.OpenViewer(GalleryManager::Instance().GetImages().front());
    EXPECT_TRUE(gallery.ArtworkMenu->IsShown());
    panel->SetActive(false);
    // Stored while the panel is inactive, so the new painting can only appear if showing the panel
    // reads the store again. The two old items plus this one make the three children checked
    // below.
    Paint(1);
    panel->SetActive(true);
    loop.Step(2);
    EXPECT_FALSE(gallery.ArtworkMenu->IsShown());
    EXPECT_EQ(gallery.ItemIds(), StoredIdsNewestFirst());
    EXPECT_EQ(gallery.ItemsPanel->children().size(), 3u);  // the old items are gone
}

TEST_F(GalleryUITest, TappingAnItemOpensTheFullPaintingWhichCanBeLiked) {
    Paint(3);
    GalleryUI& gallery = Open();
    // Newest first: the oldest of three is the third item.
    ds::GameObject* item = gallery.ItemsPanel->FindChild("GalleryItem2");
    ASSERT_NE(item, nullptr);
    Click(*item);
    ArtworkUI& viewer = *gallery.ArtworkMenu;
    ASSERT_TRUE(viewer.IsShown());
    // The viewer's own top row stands in for the header, which would show through under it.
    ds::GameObject* header = panel->FindChild("Header");
    EXPECT_FALSE(header->activeSelf());
    EXPECT_FALSE(viewer.ShowTapToContinue);
    EXPECT_TRUE(viewer.BackButton->activeSelf());
    EXPECT_TRUE(viewer.ShareButton->activeSelf());
    // Waits for the full stored width of 600, so a smaller image shown in the meantime does not
    // count.
    ASSERT_TRUE(RunUntil([&] { return viewer.ShownImage() && viewer.ShownImage()->width == 600; }));
    EXPECT_EQ(viewer.ShownImage()->pixels[0], 20);  // the oldest painting's red

    ds::GameObject* like = viewer.gameObject().FindChild("LikeButton");
    ASSERT_NE(like, nullptr);
    int likesChanged = 0;
    auto subscription =
        GalleryManager::Instance().OnLikesChanged.Subscribe([&] { ++likesChanged; });
    Click(*like);
    EXPECT_EQ(likesChanged, 1);
    // The tapped item is the oldest, which is the front of the store's list though it is last in
    // the grid.
    EXPECT_TRUE(GalleryManager::Instance().GetImages().front().isFavorite);
    EXPECT_TRUE(item->FindChild("LikeBadge")->activeSelf());
    Click(*like);
    EXPECT_FALSE(GalleryManager::Instance().GetImages().front().isFavorite);

    // The click goes to the child named Button, not to the object whose visibility was checked
    // above.
    Click(*viewer.BackButton->FindChild("Button"));
    EXPECT_FALSE(viewer.IsShown());
    EXPECT_TRUE(header->activeSelf());
}

TEST_F(GalleryUITest, SharingAnItemHandsOverTheStoredFullImage) {
    Paint(2);
    GalleryUI& gallery = Open();
    ds::GameObject* item = gallery.ItemsPanel->FindChild("GalleryItem0");
    ASSERT_NE(item, nullptr);
    Click(*item->FindChild("ShareButton"));
    EXPECT_FALSE(gallery.ArtworkMenu->IsShown());  // the share button does not open the viewer
    std::ifstream in(folder / "Share" / "artwork.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // Without a graphics device there is no card: the painting itself goes, at full size.
    const auto shared = ds::ImageCodec::DecodePng(bytes);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->width, 600);
    EXPECT_EQ(shared->height, 900);
    // Item 0 is the newest of two, painted with i = 1, so its red is 20 + 1.
    EXPECT_EQ(shared->pixels[0], 21);
}

}  // namespace
}  // namespace game
