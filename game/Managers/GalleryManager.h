#pragma once

#include "engine/Core/Event.h"
#include "engine/Platform/Image.h"
#include "game/Data/GalleryData.h"
#include "game/Data/GalleryImage.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ds {
class PreferenceStore;
}

namespace game {

// The on-device gallery: each finished painting as a full PNG and a 256-pixel-wide PNG
// thumbnail under <data folder>/Gallery/, with an index of all of them under the preference
// "GALLERY". Files are written completely (under a temporary name, then renamed) before the
// index names them, and deleted only after the index has dropped them, so a process killed at
// any point leaves an index whose every entry has both its files.
class GalleryManager {
public:
    static constexpr const char* kIndexKey = "GALLERY";
    static constexpr int kMaxSavedImages = 54;
    static constexpr int kThumbnailWidth = 256;

    // Points during a save or delete at which the files and the index are as they would be
    // found after a crash there; tests use them to fail or inspect the gallery mid-way.
    enum class Step {
        FileStaged,    // a file's bytes are in its temporary file, the final name is untouched
        FileWritten,   // a file has its final name
        IndexWritten,  // the index has been rewritten with the new or changed list
        IndexDropped,  // a deleted painting is gone from the index, its files not yet deleted
    };

    // The process-wide gallery over PreferenceStore::Instance() and DataFolder::Path(),
    // created on first use.
    static GalleryManager& Instance();
    // Forgets the single object so the next Instance() reads the index again (tests, restarts).
    static void DestroyInstance();

    // A gallery over an explicit store (null: PreferenceStore::Instance() at each use) and data
    // folder. Loads the index, creates the Gallery folder and removes temporary files left by
    // an interrupted save.
    GalleryManager(ds::PreferenceStore* store, std::filesystem::path dataFolder);
    GalleryManager(const GalleryManager&) = delete;
    GalleryManager& operator=(const GalleryManager&) = delete;
    // Waits for saves still writing in the background.
    ~GalleryManager();

    // Stores a painting and returns its entry; nullopt (and an error line) when the image is
    // empty or a file cannot be written, in which case nothing is indexed.
    std::optional<GalleryImage> SaveImage(int level, const ds::Image& texture);
    // Stores a painting without holding up the frame: the picture (moved in) is encoded and
    // written on a worker, and indexed on the main thread once both files are complete, when
    // `done` receives the entry (nullopt on failure). Returns the id the painting gets (0 for
    // an empty picture). The same write order holds, so a crash never indexes a partial file.
    std::int64_t SaveImageInBackground(int level, ds::Image texture,
                                       std::function<void(std::optional<GalleryImage>)> done = {});
    // Blocks until background saves have written their files (their indexing still waits for
    // the main thread's next queue drain).
    void WaitForBackgroundSaves();
    // A copy of the list, oldest first.
    std::vector<GalleryImage> GetImages() const { return images; }
    // The decoded full image or thumbnail; nullopt when the file is missing or unreadable.
    std::optional<ds::Image> GetGalleryImage(std::int64_t id, bool thumbnail) const;
    // Sets the like flag of a painting, raises OnLikesChanged and saves the index; an unknown
    // id changes nothing.
    void SetLike(std::int64_t imageId, bool liked);
    // Removes a painting from the index, then its files; false when no entry has the id.
    bool DeleteGalleryImage(std::int64_t id);
    // Deletes the oldest unliked painting unless that is the newest one; false when nothing
    // was deleted.
    bool DeleteFirstNonLikedImage();
    // <data folder>/Gallery/<id>.png, or <id>-thumbnail.png.
    std::string GetImagePath(std::int64_t id, bool thumbnail) const;
    // Whole seconds from 1970-01-01 00:00 to the current local date and time.
    static std::int64_t GetNextImageId();

    // The thumbnail of a picture: 256 wide, height ÷ width × 256 high (rounded toward zero).
    static ds::Image MakeThumbnail(const ds::Image& image);

    const std::filesystem::path& GalleryFolder() const { return galleryFolder; }

    int maxSavedImages = kMaxSavedImages;
    // Raised after a like changes.
    ds::Event<> OnLikesChanged;
    // Called at each Step; an exception thrown here fails the operation like a disk error.
    std::function<void(Step)> onStep;

private:
    void LoadIndex();
    void SaveIndex();
    void RemoveStaleTemporaryFiles();
    // Writes bytes to path through a temporary file and a rename; false with a logged error.
    bool WriteFileAtomically(const std::filesystem::path& path,
                             const std::vector<std::uint8_t>& bytes);
    void RemoveFiles(std::int64_t id);
    // Encodes and writes both files of a painting; on failure removes them and logs.
    bool WriteFiles(std::int64_t id, const ds::Image& texture);
    // Adds a painting whose files are complete to the index, pruning above the limit.
    std::optional<GalleryImage> Index(const GalleryImage& entry);
    // A new id not used by any entry (two saves within one second would otherwise share one).
    std::int64_t TakeNewId() const;
    void Reach(Step step) {
        if (onStep)
            onStep(step);
    }
    ds::PreferenceStore& Store() const;

    ds::PreferenceStore* store;
    std::filesystem::path dataFolder;
    std::filesystem::path galleryFolder;
    std::vector<GalleryImage> images;
    // Ids of paintings still being written in the background.
    std::vector<std::int64_t> pendingIds;
    std::vector<std::future<void>> workers;
    // Background completions run only while this gallery exists.
    std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);
};

}  // namespace game
