#pragma once

#include "engine/Core/Event.h"
#include "engine/Platform/Image.h"
#include "game/Data/GalleryData.h"
#include "game/Data/GalleryImage.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ds {
class PreferenceStore;
}

namespace game {

// The on-device gallery: each finished painting as a full PNG and a 256-pixel-wide PNG
// thumbnail under <data folder>/Gallery/, with an index of all of them under the preference
// "GALLERY". A save reserves its index entry as pending when it begins (so entries keep the
// order saves began in), writes both files completely (a temporary name, a sync, a rename) and
// only then marks the entry complete, in one store transaction with the preference writes that
// go with the painting. So a process killed at any point leaves an index whose listed entries
// all have both files, and the next start adopts a pending painting whose files are complete
// or drops one whose files are not.
class GalleryManager {
public:
    static constexpr const char* kIndexKey = "GALLERY";
    // An index that cannot be read is kept under this key plus a time stamp.
    static constexpr const char* kIndexBackupKey = "GALLERY.unreadable-";
    static constexpr int kMaxSavedImages = 54;
    static constexpr int kThumbnailWidth = 256;

    // Points during a save or delete at which the files and the index are as they would be
    // found after a crash there; tests use them to fail or inspect the gallery mid-way.
    enum class Step {
        IndexReserved,  // the index holds the new painting as pending
        FileStaged,     // a file's bytes are in its temporary file, the final name is untouched
        FileWritten,    // a file has its final name
        IndexWritten,   // the index has been rewritten with the new or changed list
        IndexDropped,   // a deleted painting is gone from the index, its files not yet deleted
    };

    // The process-wide gallery over PreferenceStore::Instance() and DataFolder::Path(),
    // created on first use.
    static GalleryManager& Instance();
    // Forgets the single object so the next Instance() reads the index again (tests, restarts).
    static void DestroyInstance();

    // A gallery over an explicit store (null: PreferenceStore::Instance() at each use) and data
    // folder. Loads the index (see LoadIndex), creates the Gallery folder and removes
    // temporary files left by an interrupted save.
    GalleryManager(ds::PreferenceStore* store, std::filesystem::path dataFolder);
    GalleryManager(const GalleryManager&) = delete;
    GalleryManager& operator=(const GalleryManager&) = delete;
    // Waits for saves still writing in the background.
    ~GalleryManager();

    // Stores a painting and returns its entry; nullopt (and an error line) when the image is
    // empty or a file cannot be written, in which case nothing is indexed. Saves still writing
    // in the background are finished first.
    std::optional<GalleryImage> SaveImage(int level, const ds::Image& texture);
    // The keyword of the full image's text chunk that carries the painting's throw log.
    static constexpr const char* kRecipeKeyword = "dripswing-replay";

    // Stores a painting without holding up the frame: the entry is reserved at once, the
    // picture (moved in) is encoded and written on a worker, and the entry is completed on the
    // main thread, in the order the saves began, together with the preference writes in `then`
    // (an object of keys and integer or string values), which are made even when the files
    // could not be written. A non-empty `recipe` (the throw log) goes into the full image's
    // "dripswing-replay" text chunk. `done` then receives the entry (nullopt on failure). Returns
    // the id the painting gets (0 for an empty picture, whose `then` writes are made at once).
    std::int64_t SaveImageInBackground(int level, ds::Image texture,
                                       std::function<void(std::optional<GalleryImage>)> done = {},
                                       nlohmann::json then = {}, std::string recipe = {});
    // The same for a picture others hold too (the level's framed painting): it is shared with
    // the worker rather than copied on the completing frame. Null is an empty picture.
    std::int64_t SaveImageInBackground(int level, std::shared_ptr<const ds::Image> texture,
                                       std::function<void(std::optional<GalleryImage>)> done = {},
                                       nlohmann::json then = {}, std::string recipe = {});
    // Blocks until background saves have written their files, then completes them (main
    // thread only).
    void FinishBackgroundSaves();
    // Blocks until background saves have written their files; they are completed on the main
    // thread's next queue drain or FinishBackgroundSaves.
    void WaitForBackgroundSaves();
    // Whether a save has begun that is not complete yet.
    bool HasPendingSaves() const;
    // The complete paintings, oldest first.
    std::vector<GalleryImage> GetImages() const;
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
    // Where a begun save stands.
    enum class Files { Writing, Written, Failed };
    struct Save {
        Files files = Files::Writing;
        std::function<void(std::optional<GalleryImage>)> done;
    };

    // Reads the index: an unreadable one is kept under the backup key first; a pending entry
    // whose files are complete is completed (with its writes), other pending entries and
    // entries whose files are missing are dropped, and complete paintings on disk that no
    // entry names are adopted by their digits-only names. Changes are stored in one batch.
    void LoadIndex();
    void SaveIndex();
    void StoreIndex();
    void RemoveStaleTemporaryFiles();
    // Paintings on disk with both files whose ids the index does not hold, in id order.
    std::vector<std::int64_t> OrphanIds() const;
    bool HasCompleteFiles(std::int64_t id) const;
    // Writes bytes to path through a temporary file and a rename; false with a logged error.
    bool WriteFileAtomically(const std::filesystem::path& path,
                             const std::vector<std::uint8_t>& bytes);
    void RemoveFiles(std::int64_t id);
    // Encodes and writes both files of a painting; on failure removes them and logs.
    bool WriteFiles(std::int64_t id, const ds::Image& texture, const std::string& recipe = {});
    // Adds a pending entry for a new painting and stores the index; nullopt when that failed.
    std::optional<GalleryImage> Reserve(int level, nlohmann::json then);
    // Takes the results of finished background writes.
    void CollectFinished();
    // Completes the leading run of pending entries whose files are settled, in one batch.
    void CompleteSettled();
    // Makes a list of preference writes on the store.
    void Apply(const nlohmann::json& writes);
    // A new id not used by any entry (two saves within one second would otherwise share one).
    std::int64_t TakeNewId() const;
    int CompleteCount() const;
    void Reach(Step step) {
        if (onStep)
            onStep(step);
    }
    ds::PreferenceStore& Store() const;

    ds::PreferenceStore* store;
    std::filesystem::path dataFolder;
    std::filesystem::path galleryFolder;
    // Complete and pending entries, in the order their saves began.
    std::vector<GalleryImage> images;
    // The preference writes of pending entries.
    std::map<std::int64_t, nlohmann::json> then;
    // Saves begun in this run and not completed yet.
    std::map<std::int64_t, Save> saves;
    std::vector<std::future<void>> workers;
    // Results of background writes, handed from the workers to the main thread.
    struct Finished {
        std::mutex mutex;
        std::vector<std::pair<std::int64_t, bool>> results;
    };
    std::shared_ptr<Finished> finished = std::make_shared<Finished>();
};

}  // namespace game
