/*
 * Exercises the gallery of saved paintings, which keeps a JSON index under one preference key and
 * two PNG files per painting in a folder. Each test works in its own temporary folder with a clock
 * that moves one second per read, and opens further galleries on the same store to see what a new
 * process would find. A save reserves a pending entry, writes the files, completes the entry and
 * then prunes. Background saves write on a worker and complete when the main thread drains its
 * queue. Failures, blocked workers and killed processes are used to check that index and files
 * still agree.
 */
#include "game/Managers/GalleryManager.h"

#include "engine/Core/MainThreadQueue.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/PreferenceStore.h"
#include "game/Data/LocalClock.h"
#include "tests/game/Data/LogCapture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

// A picture whose pixels depend on a seed, so files of different paintings differ.
ds::Image Painting(int width, int height, int seed = 0) {
    // Each byte is (i * 7 + seed * 31) modulo 256, so byte 0 is 0 for seed 0 and 31 for seed 1.
    // Seeds 256 apart would give the same picture.
    ds::Image image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] =
            static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed) * 31) & 0xFF);
    return image;
}

class GalleryManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters inside this buffer, so it must be a writable string,
        // and the folder name can be read from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "gallery-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        prefs = std::make_unique<ds::PreferenceStore>(folder / "prefs.sqlite");
        // Each save happens one second after the last, starting at 2024-05-01 10:00:00 local.
        LocalClock::SetSource([this] {
            using namespace std::chrono;
            // Every read of the clock uses up one second. Tests that predict an id must count
            // their own reads too.
            return LocalDateTime(local_days{year{2024} / 5 / 1} + hours{10} + seconds{tick++});
        });
    }
    void TearDown() override {
        // The clock source captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        LocalClock::SetSource({});
        // The store keeps its file inside the folder, so it is closed before the folder is
        // deleted.
        prefs.reset();
        fs::remove_all(folder);
    }

    // The gallery as a freshly started process finds it.
    std::unique_ptr<GalleryManager> Open() {
        // The gallery gets a bare pointer to the store, so prefs must outlive it. Several
        // galleries may be open on the same store, and a new one sees only what the others have
        // stored.
        return std::make_unique<GalleryManager>(prefs.get(), folder);
    }
    bool HasFiles(const GalleryManager& gallery, std::int64_t id) const {
        // False as soon as one of the two files is missing, so a false result does not prove that
        // both are gone.
        return fs::exists(gallery.GetImagePath(id, false)) &&
               fs::exists(gallery.GetImagePath(id, true));
    }
    // Every painting the stored index lists (pending ones aside) has both files, complete
    // enough to decode. Reads the disk directly, as a process starting at this moment would.
    void ExpectConsistent(const std::string& when) {
        const auto index = GalleryData::FromJson(prefs->GetString("GALLERY", "{}"));
        ASSERT_TRUE(index) << when;
        for (const GalleryImage& image : index->images) {
            // A pending entry is only a reservation, and its files may be absent or half written
            // at this moment.
            if (image.pending)
                continue;
            for (const char* suffix : {".png", "-thumbnail.png"}) {
                const fs::path path = folder / "Gallery" / (std::to_string(image.id) + suffix);
                std::ifstream file(path, std::ios::binary);
                // A missing file reads as zero bytes, so it fails the decoding check below just as
                // a truncated one does.
                const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
                EXPECT_TRUE(ds::ImageCodec::DecodePng(bytes).has_value()) << when << ": " << path;
            }
        }
    }
    // Files that pass for a painting's, as far as the index check at start goes.
    void FakeFiles(std::int64_t id) const {
        // The content is not a real PNG, so these files serve tests that list paintings but not
        // ones that decode them.
        fs::create_directories(folder / "Gallery");
        std::ofstream(folder / "Gallery" / (std::to_string(id) + ".png")) << "png";
        std::ofstream(folder / "Gallery" / (std::to_string(id) + "-thumbnail.png")) << "png";
    }
    std::vector<std::int64_t> Ids(const GalleryManager& gallery) const {
        std::vector<std::int64_t> ids;
        for (const GalleryImage& image : gallery.GetImages()) ids.push_back(image.id);
        return ids;
    }

    fs::path folder;
    std::unique_ptr<ds::PreferenceStore> prefs;
    int tick = 0;
};

TEST_F(GalleryManagerTest, IndexIsWrittenInItsExactFormAndReadBack) {
    auto gallery = Open();
    const auto first = gallery->SaveImage(7, Painting(4, 3));
    const auto second = gallery->SaveImage(8, Painting(4, 3, 1));
    ASSERT_TRUE(first && second);
    gallery->SetLike(second->id, true);
    const std::string expected =
        "{\"images\":[{\"id\":" + std::to_string(first->id) +
        ",\"level\":7,\"isFavorite\":false},{\"id\":" + std::to_string(second->id) +
        ",\"level\":8,\"isFavorite\":true}]}";
    // The whole text is compared, so member order and spacing count, and a completed entry must
    // carry no "pending" member.
    EXPECT_EQ(prefs->GetString("GALLERY"), expected);
    EXPECT_EQ(Open()->GetImages(), gallery->GetImages());
    EXPECT_EQ(gallery->GetImagePath(first->id, false),
              folder.string() + "/Gallery/" + std::to_string(first->id) + ".png");
    EXPECT_EQ(gallery->GetImagePath(first->id, true),
              folder.string() + "/Gallery/" + std::to_string(first->id) + "-thumbnail.png");
}

TEST_F(GalleryManagerTest, IdIsLocalSecondsSinceNineteenSeventyAndNeverRepeats) {
    using namespace std::chrono;
    LocalClock::SetSource([] {
        // One day is 86400 seconds and 5 more make 86405. The 900 milliseconds are dropped, where
        // rounding would give 86406.
        return LocalDateTime(local_days{year{1970} / 1 / 2} + seconds{5} + milliseconds{900});
    });
    EXPECT_EQ(GalleryManager::GetNextImageId(), 86405);
    auto gallery = Open();
    const auto a = gallery->SaveImage(1, Painting(2, 2));
    const auto b = gallery->SaveImage(2, Painting(2, 2, 1));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->id, 86405);
    // The clock stands still here, so the second id cannot come from the time alone: it is one
    // past the id already taken.
    EXPECT_EQ(b->id, 86406) << "two saves in one second keep their own files";
}

TEST_F(GalleryManagerTest, IndexTextsLoadAsTheirValidEntries) {
    struct Case {
        const char* name;
        const char* text;  // null: no key
        std::vector<GalleryImage> images;
    };
    // In the last case only id 5 survives. The others have a text id, a fractional id, a number
    // where a boolean belongs, a bare number instead of an object, and 2^64 - 1, which does not
    // fit a signed 64-bit id.
    const std::vector<Case> cases = {
        {"missing", nullptr, {}},
        {"empty text", "", {}},
        {"empty images", "{\"images\":[]}", {}},
        {"no images member", "{}", {}},
        {"not JSON", "{\"images\":[{\"id\":1", {}},
        {"not an object", "[1,2]", {}},
        {"defaults", "{\"images\":[{\"id\":3}]}", {{3, 0, false}}},
        {"bad entries skipped",
         "{\"images\":[{\"id\":\"../../prefs\",\"level\":1},{\"id\":1.5},{\"id\":9,"
         "\"isFavorite\":1},7,{\"id\":5,\"level\":2,\"isFavorite\":true},"
         "{\"id\":18446744073709551615}]}",
         {{5, 2, true}}},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder / "Gallery");
        // The files must exist before the gallery opens, because a start drops entries whose files
        // are missing.
        for (const GalleryImage& image : c.images) FakeFiles(image.id);
        // A null text has to delete the key, since the previous case left its own text there.
        if (c.text)
            prefs->SetString("GALLERY", c.text);
        else
            prefs->DeleteKey("GALLERY");
        EXPECT_EQ(Open()->GetImages(), c.images) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(folder / "Gallery"));
}

TEST_F(GalleryManagerTest, FiftyFifthSavePrunesTheOldestUnlikedPainting) {
    struct Case {
        const char* name;
        int liked;  // how many of the oldest paintings the player liked
        std::size_t expectedCount;
        int prunedIndex;  // -1: nothing pruned
    };
    // With the two oldest liked, indexes 0 and 1 are passed over and index 2 goes. With all 54
    // liked, nothing older can go and the count rises to 55.
    for (const Case& c : {Case{"none liked", 0, 54, 0}, Case{"two liked", 2, 54, 2},
                          Case{"all older liked", 54, 55, -1}}) {
        prefs->DeleteAll();
        auto gallery = Open();
        for (int i = 0; i < 54; ++i) ASSERT_TRUE(gallery->SaveImage(i, Painting(3, 2, i)));
        // The ids are noted before the 55th save, so the loop below can still ask about the
        // painting that was pruned.
        const auto saved = Ids(*gallery);
        for (int i = 0; i < c.liked; ++i)
            gallery->SetLike(saved[static_cast<std::size_t>(i)], true);
        ASSERT_TRUE(gallery->SaveImage(54, Painting(3, 2, 54)));

        const auto ids = Ids(*gallery);
        EXPECT_EQ(ids.size(), c.expectedCount) << c.name;
        // Reopening shows that the prune reached the stored index and not just the list in memory.
        EXPECT_EQ(Open()->GetImages(), gallery->GetImages()) << c.name;
        for (std::size_t i = 0; i < saved.size(); ++i) {
            const bool pruned = static_cast<int>(i) == c.prunedIndex;
            EXPECT_EQ(std::count(ids.begin(), ids.end(), saved[i]), pruned ? 0 : 1)
                << c.name << " #" << i;
            EXPECT_EQ(HasFiles(*gallery, saved[i]), !pruned) << c.name << " #" << i;
            // HasFiles is already false when the full image alone is gone, so the thumbnail is
            // checked separately.
            EXPECT_EQ(fs::exists(gallery->GetImagePath(saved[i], true)), !pruned) << c.name;
        }
        EXPECT_EQ(ids.back(), saved.back() + 1) << c.name << ": the newest stays last";
    }
}

TEST_F(GalleryManagerTest, PruningNeverDeletesTheNewestOrALikedPainting) {
    auto gallery = Open();
    const auto a = gallery->SaveImage(1, Painting(2, 2));
    const auto b = gallery->SaveImage(2, Painting(2, 2, 1));
    ASSERT_TRUE(a && b);
    gallery->SetLike(a->id, true);
    // Paintings are listed oldest first, so b is the newest. It is protected even though it is not
    // liked, because otherwise a save could delete what it had just stored.
    EXPECT_FALSE(gallery->DeleteFirstNonLikedImage()) << "the only unliked one is the newest";
    gallery->SetLike(b->id, true);
    test::LogCapture log;
    EXPECT_FALSE(gallery->DeleteFirstNonLikedImage());
    EXPECT_TRUE(log.Contains("Error deleting gallery images:"));
    EXPECT_EQ(Ids(*gallery), (std::vector<std::int64_t>{a->id, b->id}));
    EXPECT_TRUE(HasFiles(*gallery, a->id) && HasFiles(*gallery, b->id));
}

TEST_F(GalleryManagerTest, SavedPaintingsReadBackWithThumbnailsTwoHundredFiftySixWide) {
    struct Case {
        int width, height, thumbHeight;
    };
    auto gallery = Open();
    // Height follows the width's scale with the fraction cut off: 1572 * 256 / 1086 is about 370.6
    // and gives 370, while 768 * 256 / 1024 is exactly 192.
    for (const Case& c : {Case{1024, 768, 192}, Case{1000, 1500, 384}, Case{1086, 1572, 370}}) {
        const ds::Image painting = Painting(c.width, c.height);
        const auto saved = gallery->SaveImage(3, painting);
        ASSERT_TRUE(saved);
        const auto full = gallery->GetGalleryImage(saved->id, false);
        const auto thumbnail = gallery->GetGalleryImage(saved->id, true);
        ASSERT_TRUE(full && thumbnail);
        // PNG is lossless, so the full image must come back byte for byte.
        EXPECT_EQ(full->pixels, painting.pixels) << c.width;
        EXPECT_EQ(thumbnail->width, 256) << c.width;
        EXPECT_EQ(thumbnail->height, c.thumbHeight) << c.width;
    }
    EXPECT_FALSE(gallery->GetGalleryImage(12345, false)) << "no such file";
}

TEST_F(GalleryManagerTest, DeletingRemovesEntryAndFilesAndUnknownIdsTouchNothing) {
    auto gallery = Open();
    const auto a = gallery->SaveImage(1, Painting(2, 2));
    const auto b = gallery->SaveImage(2, Painting(2, 2, 1));
    ASSERT_TRUE(a && b);
    // Comparing the stored text before and after shows that an unknown id leaves the index exactly
    // as it was.
    const std::string index = prefs->GetString("GALLERY");
    EXPECT_FALSE(gallery->DeleteGalleryImage(b->id + 100));
    EXPECT_EQ(prefs->GetString("GALLERY"), index);
    EXPECT_TRUE(HasFiles(*gallery, a->id) && HasFiles(*gallery, b->id));

    EXPECT_TRUE(gallery->DeleteGalleryImage(a->id));
    // A start adopts complete paintings that the index does not name, so a would be listed again
    // here if both its files had stayed.
    EXPECT_EQ(Ids(*Open()), (std::vector<std::int64_t>{b->id}));
    EXPECT_FALSE(fs::exists(gallery->GetImagePath(a->id, false)));
    EXPECT_FALSE(fs::exists(gallery->GetImagePath(a->id, true)));
}

TEST_F(GalleryManagerTest, LikesRaiseTheEventAndPersistUnknownIdsChangeNothing) {
    auto gallery = Open();
    const auto a = gallery->SaveImage(1, Painting(2, 2));
    ASSERT_TRUE(a);
    int raised = 0;
    auto sub = gallery->OnLikesChanged.Subscribe([&] { ++raised; });
    // a is the only painting, so the id after it is unknown, and the event must stay silent for
    // it.
    gallery->SetLike(a->id + 1, true);
    EXPECT_EQ(raised, 0);
    gallery->SetLike(a->id, true);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Open()->GetImages().front().isFavorite);
}

// A crash at any point of a save or a prune leaves an index whose every entry has both of its
// complete files; a failure at any point is reported and undoes the save.
TEST_F(GalleryManagerTest, InterruptedSavesLeaveAConsistentGallery) {
    auto gallery = Open();
    // With room for two, the third save also has to prune, which brings that step into the
    // sequence.
    gallery->maxSavedImages = 2;
    ASSERT_TRUE(gallery->SaveImage(1, Painting(8, 6, 1)));
    ASSERT_TRUE(gallery->SaveImage(2, Painting(8, 6, 2)));

    // Every step of the third save (two files, the index, then pruning the oldest) as seen by a
    // process that starts right there.
    int steps = 0;
    // The hook runs inside SaveImage, between its steps, so the index and files are examined in
    // each intermediate state.
    gallery->onStep = [&](GalleryManager::Step) {
        ++steps;
        ExpectConsistent("step " + std::to_string(steps));
    };
    ASSERT_TRUE(gallery->SaveImage(3, Painting(8, 6, 3)));
    EXPECT_EQ(steps, 7) << "reserved, staged and written twice, indexed, pruned";
    EXPECT_EQ(gallery->GetImages().size(), 2u);

    // Steps 1 to 6 run from the reservation to the completed index entry. A failure at any of them
    // must undo the save, while step 7, the prune, comes after the painting is stored.
    for (int failAt = 1; failAt <= 6; ++failAt) {
        const auto before = gallery->GetImages();
        int step = 0;
        gallery->onStep = [&](GalleryManager::Step) {
            // The throw stands in for a failing disk. SaveImage must catch it, log an error and
            // return an empty result.
            if (++step == failAt)
                throw std::runtime_error("disk full");
        };
        test::LogCapture log;
        const auto saved = gallery->SaveImage(4, Painting(8, 6, 4));
        // The hook refers to this round's local counter, so it is removed before that counter goes
        // out of scope.
        gallery->onStep = nullptr;
        EXPECT_FALSE(saved) << "failure at step " << failAt;
        EXPECT_EQ(gallery->GetImages(), before) << failAt;
        // The reservation was already stored when a later step failed, so the undo has to reach
        // the stored index as well.
        EXPECT_EQ(Open()->GetImages(), before) << failAt;
        EXPECT_FALSE(log.Errors().empty()) << failAt;
        ExpectConsistent("after a failure");
        for (const auto& entry : fs::directory_iterator(folder / "Gallery")) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << failAt << " left " << name;
            bool indexed = false;
            for (const GalleryImage& image : before)
                indexed = indexed || name.rfind(std::to_string(image.id), 0) == 0;
            // The file name must begin with the id of a listed painting. These ids are seconds in
            // 2024 and have ten digits each, so one cannot be the beginning of another.
            EXPECT_TRUE(indexed) << failAt << " left " << name;
        }
    }
}

TEST_F(GalleryManagerTest, UnwritableFilesFailTheSaveAndStaleTemporaryFilesGo) {
    auto gallery = Open();
    // This call uses one second of the test clock itself, so the next save gets the id one higher.
    const std::int64_t nextId = GalleryManager::GetNextImageId() + 1;
    // A folder where the thumbnail should go makes the rename fail.
    fs::create_directories(gallery->GetImagePath(nextId, true));
    test::LogCapture log;
    EXPECT_FALSE(gallery->SaveImage(1, Painting(4, 4)));
    EXPECT_TRUE(gallery->GetImages().empty());
    // Only the thumbnail's path is blocked, so the full image must be cleaned up as part of the
    // failed save.
    EXPECT_FALSE(fs::exists(gallery->GetImagePath(nextId, false)));
    EXPECT_FALSE(gallery->SaveImage(1, ds::Image{})) << "an empty painting";
    // GetImages does not show pending entries, so the stored text is read directly to make sure
    // that no reservation was left behind.
    EXPECT_TRUE(GalleryData::FromJson(prefs->GetString("GALLERY", "{}"))->images.empty());

    std::ofstream(folder / "Gallery" / "77.png.tmp") << "half a file";
    // Opening a gallery is enough for the cleanup, so the returned object is dropped at once.
    Open();
    EXPECT_FALSE(fs::exists(folder / "Gallery" / "77.png.tmp"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A background save writes both files on a worker and names them in the index only on the
// main thread's next drain; two saves started together get different ids.
TEST_F(GalleryManagerTest, BackgroundSaveIndexesOnlyCompleteFilesOnTheMainThread) {
    auto gallery = Open();
    std::vector<std::optional<GalleryImage>> done;
    const auto record = [&](std::optional<GalleryImage> saved) { done.push_back(saved); };
    const std::int64_t first = gallery->SaveImageInBackground(3, Painting(64, 96, 1), record);
    const std::int64_t second = gallery->SaveImageInBackground(4, Painting(64, 96, 2), record);
    EXPECT_NE(first, second);
    // This waits for the workers to finish writing but completes nothing. The callbacks and index
    // entries still wait for Drain.
    gallery->WaitForBackgroundSaves();
    EXPECT_TRUE(HasFiles(*gallery, first));
    EXPECT_TRUE(gallery->GetImages().empty()) << "indexed only by the main thread";
    ExpectConsistent("files written, not yet indexed");

    ds::MainThreadQueue::Instance().Drain();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_TRUE(done[0] && done[1]);
    // Completion turns the two reservations into listed paintings, which is why the count goes
    // from 0 to 2 without a further save.
    EXPECT_EQ(gallery->GetImages().size(), 2u);
    ExpectConsistent("indexed");
    EXPECT_EQ(Open()->GetImages().size(), 2u) << "the index was stored";

    // An empty picture is refused at once, and a completion for a gone gallery runs nothing.
    EXPECT_EQ(gallery->SaveImageInBackground(5, ds::Image{}, record), 0);
    // The callback has already run with an empty result by the time the call returns, with no
    // Drain in between.
    EXPECT_FALSE(done.back());
    gallery->SaveImageInBackground(6, Painting(32, 48, 3));
    // The gallery is destroyed while its completion may still be queued. The Drain below would
    // touch a dead object if that completion did not notice.
    gallery.reset();
    ds::MainThreadQueue::Instance().Drain();
}

// Entries are reserved in call order and completed in that order, each with its preference
// writes in the same transaction, even when a later save finishes writing first.
TEST_F(GalleryManagerTest, SavesCompleteInTheOrderTheyBeganWithTheirWrites) {
    auto gallery = Open();
    const auto mainThread = std::this_thread::get_id();
    std::promise<void> firstBlocked, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> blockedOnce{false};
    gallery->onStep = [&](GalleryManager::Step) {
        // exchange returns the old value, so just one worker step enters the block. A second
        // set_value on the same promise would throw, and the main thread must pass or it would
        // wait for itself.
        if (std::this_thread::get_id() != mainThread && !blockedOnce.exchange(true)) {
            firstBlocked.set_value();
            released.wait();
        }
    };
    std::vector<std::int64_t> done;
    const auto record = [&](std::optional<GalleryImage> saved) {
        done.push_back(saved ? saved->id : 0);
    };
    const std::int64_t first = gallery->SaveImageInBackground(
        1, Painting(64, 64, 1), record, {{"currentLevel", 1}, {"note", "one"}});
    // The second save starts only once a worker is known to be parked, which guarantees that the
    // first save is the blocked one.
    firstBlocked.get_future().wait();
    const std::int64_t second =
        gallery->SaveImageInBackground(2, Painting(64, 64, 2), record, {{"currentLevel", 2}});
    const auto stored = GalleryData::FromJson(prefs->GetString("GALLERY"));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->images.size(), 2u) << "both reserved at once";
    EXPECT_EQ(stored->images[0].id, first);
    EXPECT_TRUE(stored->images[0].pending && stored->images[1].pending);
    // The preference writes are stored beside the reservation, so a start after a crash can still
    // make them if the files turn out complete.
    EXPECT_EQ(stored->then.at(first), nlohmann::json({{"currentLevel", 1}, {"note", "one"}}));

    // The second painting's files are complete, but it waits for the first.
    for (int i = 0; i < 500 && !HasFiles(*gallery, second); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(HasFiles(*gallery, second));
    // Repeated drains give the second save every chance to complete too early. Neither its entry,
    // its callback nor its writes may appear.
    for (int i = 0; i < 5; ++i) ds::MainThreadQueue::Instance().Drain();
    EXPECT_TRUE(gallery->GetImages().empty());
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(prefs->HasKey("currentLevel"));

    // The worker must be released first, because FinishBackgroundSaves would otherwise wait for a
    // save that cannot end.
    release.set_value();
    gallery->FinishBackgroundSaves();
    EXPECT_EQ(done, (std::vector<std::int64_t>{first, second}));
    EXPECT_EQ(Ids(*gallery), (std::vector<std::int64_t>{first, second}));
    // Both saves write this key. First 1 and then 2 leaves 2, while completing in the wrong order
    // would leave 1.
    EXPECT_EQ(prefs->GetInt("currentLevel"), 2);
    EXPECT_EQ(prefs->GetString("note"), "one");
    EXPECT_FALSE(gallery->HasPendingSaves());
    ExpectConsistent("completed");
    // An empty picture keeps nothing but makes its writes.
    gallery->onStep = nullptr;
    // Without a picture there are no files to wait for, so the write is made during the call and
    // can be read on the next line.
    EXPECT_EQ(gallery->SaveImageInBackground(3, ds::Image{}, record, {{"currentLevel", 3}}), 0);
    EXPECT_EQ(prefs->GetInt("currentLevel"), 3);
}

// What a start finds after a crash or damage: pending saves adopted or dropped, entries
// without files dropped, paintings no entry names adopted, an unreadable index kept aside.
TEST_F(GalleryManagerTest, StartRepairsTheIndexFromTheFilesOnDisk) {
    struct Case {
        const char* name;
        std::string index;
        std::vector<std::int64_t> files;  // ids with both files on disk
        std::vector<GalleryImage> listed;
        int level;    // "currentLevel" afterwards (0: absent)
        bool backup;  // the old text kept under a backup key
    };
    // The first two cases share the pending entry 11 and differ in whether its files exist, which
    // alone decides between level 2 and none. Adopted paintings that the index did not describe
    // get level 0 and no like, and are sorted in by id, so 30, 20, 5 is listed as 5, 20, 30.
    const std::vector<Case> cases = {
        {"pending with complete files is adopted with its writes",
         R"({"images":[{"id":10,"level":1,"isFavorite":true},)"
         R"({"id":11,"level":2,"isFavorite":false,"pending":true,"then":{"currentLevel":2}}]})",
         {10, 11},
         {{10, 1, true}, {11, 2, false}},
         2,
         false},
        {"pending without its files is dropped, its writes never made",
         R"({"images":[{"id":10,"level":1,"isFavorite":false},)"
         R"({"id":11,"level":2,"isFavorite":false,"pending":true,"then":{"currentLevel":2}}]})",
         {10},
         {{10, 1, false}},
         0,
         false},
        {"entries without files are dropped",
         R"({"images":[{"id":10,"level":1,"isFavorite":false},{"id":12,"level":3}]})",
         {12},
         {{12, 3, false}},
         0,
         false},
        {"paintings the index does not name are adopted in id order",
         R"({"images":[{"id":20,"level":4,"isFavorite":true}]})",
         {30, 20, 5},
         {{5, 0, false}, {20, 4, true}, {30, 0, false}},
         0,
         false},
        {"an unreadable index is kept and every painting adopted",
         R"({"images":[{"id":)",
         {7, 8},
         {{7, 0, false}, {8, 0, false}},
         0,
         true},
        {"an index with bad entries is kept",
         R"({"images":[{"id":"x"},{"id":7}]})",
         {7},
         {{7, 0, false}},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This also clears the level and any backup that the previous case left in the store.
        prefs->DeleteAll();
        fs::remove_all(folder / "Gallery");
        // FakeFiles creates the folder too, so each case needs at least one id for the two stray
        // files below to be written.
        for (const std::int64_t id : c.files) FakeFiles(id);
        // Not a painting's name: left alone.
        std::ofstream(folder / "Gallery" / "notes.png") << "x";
        // Half a pair does not count as a painting: it must neither be adopted into the list nor
        // deleted.
        std::ofstream(folder / "Gallery" / "99.png") << "no thumbnail";
        prefs->SetString("GALLERY", c.index);

        auto gallery = Open();
        EXPECT_EQ(gallery->GetImages(), c.listed);
        // GetInt gives 0 for a key that is absent, so 0 here means the pending writes were not
        // made.
        EXPECT_EQ(prefs->GetInt("currentLevel"), c.level);
        EXPECT_EQ(Open()->GetImages(), c.listed) << "the repair was stored";
        std::vector<std::string> backups;
        const nlohmann::json all = prefs->ToJson();
        // Backups are found by the beginning of their key, so the text after that prefix does not
        // matter here.
        for (const auto& [key, value] : all.items())
            if (key.rfind(GalleryManager::kIndexBackupKey, 0) == 0)
                backups.push_back(value.get<std::string>());
        // The backup must hold the old text unchanged, and a start that could read the whole index
        // must not create one.
        EXPECT_EQ(backups,
                  c.backup ? std::vector<std::string>{c.index} : std::vector<std::string>{});
        EXPECT_TRUE(fs::exists(folder / "Gallery" / "99.png"));
    }
    EXPECT_FALSE(fs::exists(folder / "Gallery" / "11.png")) << "a dropped save's files go";
}

// A writer saving paintings with their level advance, killed at random moments: whenever the
// level has advanced, the painting that advanced it is listed with complete files.
TEST_F(GalleryManagerTest, KilledSaverNeverKeepsALevelWithoutItsPainting) {
    const unsigned seed = std::random_device{}();
    // The seed appears in any failure message, so the same kill times can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMs(20, 300);
    // The store is closed before the fork, so the child opens its own and the parent does not hold
    // the file while the child writes to it.
    prefs.reset();
    int level = 0;
    int advanced = 0;
    for (int round = 0; round < 20; ++round) {
        // fork copies the test clock's counter, and what the child adds to it is lost to the
        // parent. A later round may therefore see seconds already used, and new ids must still
        // differ from stored ones.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ds::PreferenceStore store(folder / "prefs.sqlite");
            GalleryManager gallery(&store, folder);
            // Counting resumes from the stored level, so each round continues the last one. The
            // loop has no exit: the child must never return into the test runner, and only the
            // kill ends it.
            for (int next = store.GetInt("currentLevel") + 1;; ++next) {
                gallery.SaveImageInBackground(next, Painting(96, 96, next), {},
                                              {{"currentLevel", next}});
                // The child's main thread has to drain the queue itself, since a save stays
                // pending until its completion runs there. Waiting here keeps one save in flight
                // at a time.
                while (gallery.HasPendingSaves()) {
                    ds::MainThreadQueue::Instance().Drain();
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
        // SIGKILL cannot be caught, so no destructor or final write runs in the child, much as in
        // a sudden crash.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child must have died from a signal. An exit of its own would mean that the writer
        // stopped early.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        prefs = std::make_unique<ds::PreferenceStore>(folder / "prefs.sqlite");
        auto gallery = Open();
        // The level is read after Open, because the start may adopt a pending painting and make
        // its level write.
        const int now = prefs->GetInt("currentLevel");
        ASSERT_GE(now, level) << "the level went down in round " << round;
        advanced += now > level ? 1 : 0;
        level = now;
        if (level > 0) {
            const auto images = gallery->GetImages();
            ASSERT_FALSE(images.empty()) << "round " << round;
            // The newest painting is last and must carry the current level. A level stored ahead
            // of its painting would show up here as a mismatch.
            EXPECT_EQ(images.back().level, level) << "round " << round;
        }
        ExpectConsistent("round " + std::to_string(round));
        // The start settles each leftover reservation, either adopting or dropping it, so none may
        // still be pending.
        EXPECT_FALSE(gallery->HasPendingSaves());
        // The gallery points into the store, so it goes first. Both must be closed before the next
        // round forks.
        gallery.reset();
        prefs.reset();
    }
    // If the child were always killed before finishing a save, the checks above would prove
    // nothing, so at least two rounds must have moved the level.
    EXPECT_GE(advanced, 2) << "the writer hardly ran";
    prefs = std::make_unique<ds::PreferenceStore>(folder / "prefs.sqlite");
}

}  // namespace
}  // namespace game
