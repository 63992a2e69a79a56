/*
 * Keeps each painting as a full PNG and a thumbnail in the Gallery folder, listed in an index in
 * the preference store. A save reserves a pending index entry, writes both files, on a worker
 * thread for background saves, and then completes the entry together with the preference writes
 * that belong to it. Workers report through a locked result list that CollectFinished drains on
 * the main thread, where the image list and the index are changed. At startup LoadIndex compares
 * the index with the folder, so a save that was cut off is either adopted or dropped.
 */
#include "game/Managers/GalleryManager.h"

#include "engine/Core/MainThreadQueue.h"

#include "engine/Core/Log.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/PngText.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/QuitRequest.h"
#include "engine/Platform/StorageHealth.h"
#include "game/Data/LocalClock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporarySuffix = ".tmp";
// Larger files are not paintings of this game; refusing them keeps a bad file from eating memory.
constexpr std::uintmax_t kMaxImageFileBytes = 128u * 1024u * 1024u;

std::unique_ptr<GalleryManager>& InstanceSlot() {
    static std::unique_ptr<GalleryManager> instance;
    return instance;
}

// The file name of a painting: only the decimal digits (and sign) of a 64-bit id, so no id
// read from the index can name a file outside the Gallery folder.
std::string FileName(std::int64_t id, bool thumbnail) {
    return std::to_string(id) + (thumbnail ? "-thumbnail" : "") + ".png";
}

// Flushes a file or folder to the disk; best effort.
void SyncPath(const fs::path& path, bool directory) {
    // A rename is recorded in the folder, not in the file, so the folder has to be synced as well
    // before the new name is on the disk.
    const int fd = ::open(path.c_str(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

GalleryManager& GalleryManager::Instance() {
    auto& instance = InstanceSlot();
    if (!instance)
        instance = std::make_unique<GalleryManager>(nullptr, ds::DataFolder::Path());
    return *instance;
}

void GalleryManager::DestroyInstance() {
    // Resetting runs the destructor, which waits for running workers. A later Instance call builds
    // a new gallery from the stored index.
    InstanceSlot().reset();
}

GalleryManager::GalleryManager(ds::PreferenceStore* preferenceStore, fs::path folder)
    : store(preferenceStore), dataFolder(std::move(folder)), galleryFolder(dataFolder / "Gallery") {
    std::error_code ec;
    fs::create_directories(galleryFolder, ec);
    if (ec)
        ds::Log::Error("Gallery: cannot create {}: {}", galleryFolder.string(), ec.message());
    // No worker of this gallery runs yet, so a temporary file found now is a leftover of an
    // earlier save.
    RemoveStaleTemporaryFiles();
    LoadIndex();
}

ds::PreferenceStore& GalleryManager::Store() const {
    return store ? *store : ds::PreferenceStore::Instance();
}

namespace {

// A key for the kept copy of an unreadable index that no earlier copy uses.
std::string BackupKey(ds::PreferenceStore& prefs) {
    const auto now = std::chrono::floor<std::chrono::seconds>(LocalClock::Now());
    const std::string stamp = std::to_string(now.time_since_epoch().count());
    std::string key = std::string(GalleryManager::kIndexBackupKey) + stamp;
    // With stamp 1000 the key ends in "1000"; if that is taken, "1000-1" is tried, then "1000-2".
    for (int n = 1; prefs.HasKey(key); ++n)
        key = std::string(GalleryManager::kIndexBackupKey) + stamp + "-" + std::to_string(n);
    return key;
}

// The id a file name of a full painting stands for: digits only, "<id>.png".
std::optional<std::int64_t> IdOfFullImage(const std::string& name) {
    constexpr std::string_view kExtension = ".png";
    // At most 18 digits are accepted, which keeps the id below the 64-bit limit, so the arithmetic
    // below cannot overflow. A bare ".png" is refused too.
    if (name.size() <= kExtension.size() || name.size() > 18 + kExtension.size() ||
        name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
        return std::nullopt;
    std::int64_t id = 0;
    for (std::size_t i = 0; i + kExtension.size() < name.size(); ++i) {
        // This also turns away thumbnails, whose names hold letters and a dash, and negative ids.
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
        id = id * 10 + (name[i] - '0');
    }
    return id;
}

}  // namespace

// Reads the index, settles every entry against the files, adds complete paintings the index does
// not know, and stores the result in one batch if anything changed. Afterwards no entry is
// pending.
void GalleryManager::LoadIndex() {
    images.clear();
    then.clear();
    ds::PreferenceStore& prefs = Store();
    const std::string text = prefs.GetString(kIndexKey);
    std::optional<GalleryData> data;
    if (!text.empty())
        data = GalleryData::FromJson(text);
    // Kept aside before anything can overwrite it, so no painting's record is lost for good.
    const bool unreadable = !text.empty() && (!data || data->skipped > 0);
    if (data) {
        images = std::move(data->images);
        then = std::move(data->then);
    }

    // An unreadable or partly skipped index counts as changed, so its backup is written even if no
    // entry needs repair.
    bool changed = unreadable;
    std::vector<nlohmann::json> writes;
    std::erase_if(images, [&](GalleryImage& image) {
        const bool complete = HasCompleteFiles(image.id);
        // A pending entry marks a save that was never completed. With both files in place it is
        // adopted; otherwise its files and its stored writes are dropped with it.
        if (image.pending) {
            changed = true;
            if (!complete) {
                ds::Log::Warning("Gallery: dropping painting {}, whose save did not finish",
                                 image.id);
                RemoveFiles(image.id);
                then.erase(image.id);
                return true;
            }
            ds::Log::Info("Gallery: adopting painting {}, written before the game stopped",
                          image.id);
            image.pending = false;
            // Collected here and applied in the batch below, so the writes are stored along with
            // the index that no longer calls the painting pending.
            if (const auto w = then.find(image.id); w != then.end())
                writes.push_back(w->second);
            then.erase(image.id);
            return false;
        }
        if (!complete) {
            ds::Log::Warning("Gallery: dropping painting {}, whose files are missing", image.id);
            changed = true;
            return true;
        }
        return false;
    });
    // No entry is pending any more, so writes still in the map belong to no save.
    then.clear();
    for (const std::int64_t id : OrphanIds()) {
        ds::Log::Info("Gallery: adopting painting {}, found on disk but not in the index", id);
        // Kept in id order, which is the order of saving.
        const auto at = std::find_if(images.begin(), images.end(),
                                     [id](const GalleryImage& image) { return image.id > id; });
        // The file name yields only the id, so the level is 0 and the painting is not liked. With
        // 100 and 300 listed, 200 goes in before 300.
        images.insert(at, GalleryImage{id, 0, false, false});
        changed = true;
    }
    if (!changed)
        return;
    try {
        prefs.Batch([&] {
            if (unreadable) {
                const std::string key = BackupKey(prefs);
                prefs.SetString(key, text);
                ds::Log::Error("Gallery: the index could not be read; kept it under \"{}\"", key);
            }
            for (const nlohmann::json& w : writes) Apply(w);
            StoreIndex();
        });
    } catch (const std::exception& e) {
        // The repaired list stays in use for this run even when it could not be stored.
        ds::Log::Error("Gallery: storing the repaired index failed: {}", e.what());
    }
}

bool GalleryManager::HasCompleteFiles(std::int64_t id) const {
    // The final names appear only after each file was written whole and synced.
    for (const bool thumbnail : {false, true}) {
        std::error_code ec;
        const fs::path path = galleryFolder / FileName(id, thumbnail);
        // On failure file_size returns a huge value, not 0, so the error code has to be tested as
        // well.
        if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0 || ec)
            return false;
    }
    return true;
}

std::vector<std::int64_t> GalleryManager::OrphanIds() const {
    std::vector<std::int64_t> ids;
    std::error_code ec;
    // The error-code forms keep an unreadable folder from throwing; the walk then ends with the
    // ids found so far.
    for (fs::directory_iterator it(galleryFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto id = IdOfFullImage(it->path().filename().string());
        if (!id)
            continue;
        const bool indexed =
            std::any_of(images.begin(), images.end(),
                        [&](const GalleryImage& image) { return image.id == *id; });
        // A full image without its thumbnail is not an orphan to adopt, since both files are
        // required.
        if (!indexed && HasCompleteFiles(*id))
            ids.push_back(*id);
    }
    // Directory order is unspecified; sorting makes adoption follow the ids.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void GalleryManager::StoreIndex() {
    GalleryData data;
    data.images = images;
    // The writes of pending paintings are stored inside the index, so the next start can still
    // make them if the game stops before completion.
    data.then = then;
    Store().SetString(kIndexKey, data.ToJson());
}

void GalleryManager::SaveIndex() {
    StoreIndex();
    Reach(Step::IndexWritten);
}

void GalleryManager::Apply(const nlohmann::json& writes) {
    if (!writes.is_object())
        return;
    ds::PreferenceStore& prefs = Store();
    // Only strings and integers are stored; values of other kinds are passed over.
    for (const auto& [key, value] : writes.items()) {
        if (value.is_string())
            prefs.SetString(key, value.get<std::string>());
        else if (value.is_number_integer())
            prefs.SetInt(key, value.get<int>());
    }
}

void GalleryManager::RemoveStaleTemporaryFiles() {
    std::error_code ec;
    for (fs::directory_iterator it(galleryFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() == kTemporarySuffix && it->is_regular_file()) {
            std::error_code removeError;
            fs::remove(path, removeError);
        }
    }
}

std::string GalleryManager::GetImagePath(std::int64_t id, bool thumbnail) const {
    return dataFolder.string() + "/Gallery/" + FileName(id, thumbnail);
}

std::int64_t GalleryManager::GetNextImageId() {
    // Whole seconds of the local clock, so two calls within one second give the same id. TakeNewId
    // resolves the clash.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(LocalClock::Now());
    return seconds.time_since_epoch().count();
}

std::int64_t GalleryManager::TakeNewId() const {
    std::int64_t id = GetNextImageId();
    // Pending entries are in this list too, so a save still being written keeps its id to itself.
    // With 100 and 101 taken, a start at 100 ends at 102.
    while (std::any_of(images.begin(), images.end(),
                       [id](const GalleryImage& image) { return image.id == id; })) {
        ++id;
    }
    return id;
}

int GalleryManager::CompleteCount() const {
    // Pending paintings do not count towards the limit on saved images.
    return static_cast<int>(std::count_if(
        images.begin(), images.end(), [](const GalleryImage& image) { return !image.pending; }));
}

// Returns a copy, so a caller's list is unaffected when paintings are later added or deleted.
std::vector<GalleryImage> GalleryManager::GetImages() const {
    std::vector<GalleryImage> complete;
    for (const GalleryImage& image : images)
        if (!image.pending)
            complete.push_back(image);
    return complete;
}

bool GalleryManager::HasPendingSaves() const {
    // A save stays listed until its entry is settled, so this can be true after its files are
    // already written.
    return !saves.empty();
}

ds::Image GalleryManager::MakeThumbnail(const ds::Image& image) {
    const float ratio = static_cast<float>(image.height) / static_cast<float>(image.width);
    // Keeps the proportions: a 1000 by 500 image gets half the thumbnail width as height. The
    // minimum of 1 serves very wide images, whose height would be cut to 0. The width must not be
    // zero, which callers ensure by checking the image first.
    const int height = std::max(1, static_cast<int>(ratio * static_cast<float>(kThumbnailWidth)));
    return ds::ImageCodec::Resize(image, kThumbnailWidth, height);
}

bool GalleryManager::WriteFileAtomically(const fs::path& path,
                                         const std::vector<std::uint8_t>& bytes) {
    // The bytes go to a temporary name in the same folder and are renamed once complete, so the
    // final name never shows a half-written file.
    fs::path temporary = path;
    temporary += kTemporarySuffix;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        // Taken at once, because the calls that follow may overwrite errno.
        const int error = errno;
        ds::StorageHealth::Report(ds::StorageHealth::FromErrno(error), temporary.string());
        ds::Log::Error("Gallery: cannot write {}: {}", temporary.string(), std::strerror(error));
        return false;
    }
    // The flush hands the stream's buffer to the system and must come before fsync, which only
    // reaches data the system already holds.
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    int error = written ? 0 : errno;
    // A run that is ending hands the bytes to the system without waiting for the disk: the
    // system outlives the process, and a flush on a busy disk can take seconds the quit lacks.
    const bool flush = !ds::QuitRequest::Pending();
    if (written && flush && ::fsync(::fileno(file)) != 0) {
        written = false;
        error = errno;
    }
    // The file is closed even after a failure, as the close comes first in the condition. Its
    // error counts only if nothing failed earlier, so the first cause is the one reported.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    std::error_code ec;
    if (!written) {
        ds::StorageHealth::Report(ds::StorageHealth::FromErrno(error), temporary.string());
        ds::Log::Error("Gallery: writing {} failed: {}", temporary.string(), std::strerror(error));
        fs::remove(temporary, ec);
        return false;
    }
    Reach(Step::FileStaged);
    // From this step on HasCompleteFiles can see the file. Renaming before the write was known to
    // be good would let a broken file pass for a finished one.
    fs::rename(temporary, path, ec);
    if (ec) {
        ds::Log::Error("Gallery: cannot move {} into place: {}", path.string(), ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    if (flush)
        SyncPath(galleryFolder, true);
    Reach(Step::FileWritten);
    return true;
}

void GalleryManager::RemoveFiles(std::int64_t id) {
    // A file that does not exist is no error here, so this can be called after a save that failed
    // at any point.
    for (bool thumbnail : {false, true}) {
        const fs::path path = galleryFolder / FileName(id, thumbnail);
        std::error_code ec;
        fs::remove(path, ec);
        fs::path temporary = path;
        temporary += kTemporarySuffix;
        fs::remove(temporary, ec);
    }
}

namespace {
bool IsWholeImage(const ds::Image& texture) {
    // Four bytes per pixel: a 2 by 3 image needs 24. Each side is widened before multiplying, so a
    // large image does not overflow int.
    return !texture.Empty() &&
           texture.pixels.size() == static_cast<std::size_t>(texture.width) *
                                        static_cast<std::size_t>(texture.height) * 4;
}
}  // namespace

bool GalleryManager::WriteFiles(std::int64_t id, const ds::Image& texture,
                                const std::string& recipe) {
    // Exceptions are turned into a false result because this also runs on a worker. One that
    // escaped would stay in the future, no result would be posted, and the entry would hold up
    // those behind it.
    try {
        std::vector<std::uint8_t> full = ds::ImageCodec::EncodePng(texture);
        // The recipe is embedded as PNG text in the full image only; the thumbnail is encoded
        // without it.
        if (!recipe.empty() && !full.empty())
            full = ds::PngText::WithText(std::move(full), kRecipeKeyword, recipe);
        if (full.empty() || !WriteFileAtomically(galleryFolder / FileName(id, false), full))
            throw std::runtime_error("the full image was not written");
        const std::vector<std::uint8_t> thumbnail =
            ds::ImageCodec::EncodePng(MakeThumbnail(texture));
        if (thumbnail.empty() ||
            !WriteFileAtomically(galleryFolder / FileName(id, true), thumbnail))
            throw std::runtime_error("the thumbnail was not written");
        return true;
    } catch (const std::exception& e) {
        ds::Log::Error("Gallery: saving painting {} failed: {}", id, e.what());
        // The full image may already be in place when the thumbnail fails, so both are removed.
        RemoveFiles(id);
        return false;
    }
}

std::optional<GalleryImage> GalleryManager::Reserve(int level, nlohmann::json writes) {
    const GalleryImage entry{TakeNewId(), level, false, true};
    // The pending entry is stored before any file is written, so the next start knows about a save
    // that was cut off.
    images.push_back(entry);
    if (writes.is_object() && !writes.empty())
        then[entry.id] = std::move(writes);
    try {
        StoreIndex();
        Reach(Step::IndexReserved);
    } catch (const std::exception& e) {
        ds::Log::Error("Gallery: reserving painting {} failed: {}", entry.id, e.what());
        // The entry was the last one added, so removing the back undoes exactly this reservation.
        images.pop_back();
        then.erase(entry.id);
        try {
            // The exception may have come after the index was stored, so it is written once more
            // without the entry.
            StoreIndex();
        } catch (const std::exception& again) {
            ds::Log::Error("Gallery: restoring the index failed: {}", again.what());
        }
        return std::nullopt;
    }
    saves[entry.id] = Save{};
    return entry;
}

void GalleryManager::CollectFinished() {
    std::vector<std::pair<std::int64_t, bool>> results;
    {
        std::lock_guard lock(finished->mutex);
        // Swapping keeps the lock short and releases it before the callbacks run. One drain may
        // take the results of several workers; their later posts then find an empty list.
        results.swap(finished->results);
    }
    for (const auto& [id, written] : results) {
        if (const auto save = saves.find(id); save != saves.end())
            save->second.files = written ? Files::Written : Files::Failed;
    }
    CompleteSettled();
}

void GalleryManager::CompleteSettled() {
    // The leading pending entries whose writing has ended, in the order their saves began.
    std::vector<std::int64_t> settled;
    for (const GalleryImage& image : images) {
        if (!image.pending)
            continue;
        const auto save = saves.find(image.id);
        // Stops at the first painting still being written, even if later ones are done. With A
        // writing and B written nothing settles; once A ends, both settle, A first.
        if (save == saves.end() || save->second.files == Files::Writing)
            break;
        settled.push_back(image.id);
    }
    if (settled.empty())
        return;
    // These copies serve twice: the batch body starts by restoring them, so running it again gives
    // the same result, and the failure path uses them to undo half-made changes.
    const std::vector<GalleryImage> before = images;
    const auto beforeThen = then;
    std::vector<std::pair<std::int64_t, std::optional<GalleryImage>>> outcomes;
    try {
        Store().Batch([&] {
            outcomes.clear();
            images = before;
            then = beforeThen;
            for (const std::int64_t id : settled) {
                const bool written = saves[id].files == Files::Written;
                // The id was taken from this list and only its own turn erases it, so the search
                // finds it.
                const auto it = std::find_if(images.begin(), images.end(),
                                             [id](const GalleryImage& i) { return i.id == id; });
                if (const auto w = then.find(id); w != then.end()) {
                    // The writes that go with the painting are made even without its files,
                    // so a painting that cannot be kept never holds the player back.
                    Apply(w->second);
                    then.erase(w);
                }
                if (written) {
                    it->pending = false;
                    outcomes.emplace_back(id, *it);
                } else {
                    images.erase(it);
                    outcomes.emplace_back(id, std::nullopt);
                }
            }
            SaveIndex();
        });
    } catch (const std::exception& e) {
        ds::Log::Error("Gallery: completing {} painting(s) failed: {}", settled.size(), e.what());
        // If the batch fails, none of its paintings is kept: entries and files are removed and
        // each callback gets an empty result.
        images = before;
        then = beforeThen;
        outcomes.clear();
        for (const std::int64_t id : settled) {
            std::erase_if(images, [id](const GalleryImage& i) { return i.id == id; });
            then.erase(id);
            RemoveFiles(id);
            outcomes.emplace_back(id, std::nullopt);
        }
        try {
            StoreIndex();
        } catch (const std::exception& again) {
            ds::Log::Error("Gallery: restoring the index failed: {}", again.what());
        }
    }
    for (const auto& [id, saved] : outcomes) {
        // The callback is taken out and the save erased before the call, so the callback no longer
        // sees this save as pending and may begin another.
        auto done = std::move(saves[id].done);
        saves.erase(id);
        // Checked after each completed painting, so one that takes the count over the limit makes
        // room by removing one.
        if (saved && CompleteCount() > maxSavedImages)
            DeleteFirstNonLikedImage();
        if (done)
            done(saved);
    }
}

std::optional<GalleryImage> GalleryManager::SaveImage(int level, const ds::Image& texture) {
    if (!IsWholeImage(texture)) {
        ds::Log::Error("Gallery: not saving an empty painting");
        return std::nullopt;
    }
    // Entries settle only in order, so an earlier save still being written would keep this one
    // from completing below.
    FinishBackgroundSaves();
    const auto entry = Reserve(level, {});
    if (!entry)
        return std::nullopt;
    std::optional<GalleryImage> saved;
    // Holds a reference to the local above, so it has to be called before this function returns;
    // CompleteSettled does that once the files are marked.
    saves[entry->id].done = [&saved](std::optional<GalleryImage> result) { saved = result; };
    saves[entry->id].files = WriteFiles(entry->id, texture) ? Files::Written : Files::Failed;
    CompleteSettled();
    return saved;
}

std::int64_t GalleryManager::SaveImageInBackground(
    int level, ds::Image texture, std::function<void(std::optional<GalleryImage>)> done,
    nlohmann::json writes, std::string recipe) {
    // Shared ownership lets the worker use the pixels without copying them.
    return SaveImageInBackground(level, std::make_shared<const ds::Image>(std::move(texture)),
                                 std::move(done), std::move(writes), std::move(recipe));
}

std::int64_t GalleryManager::SaveImageInBackground(
    int level, std::shared_ptr<const ds::Image> texture,
    std::function<void(std::optional<GalleryImage>)> done, nlohmann::json writes,
    std::string recipe) {
    if (!texture || !IsWholeImage(*texture)) {
        ds::Log::Error("Gallery: not saving an empty painting");
        try {
            // The writes are made even without a painting to save, just as for one whose files
            // fail. The returned 0 tells the caller that no save began.
            Store().Batch([&] { Apply(writes); });
        } catch (const std::exception& e) {
            ds::Log::Error("Gallery: storing a painting's writes failed: {}", e.what());
        }
        if (done)
            done(std::nullopt);
        return 0;
    }
    // Passed as a copy, because the failure case below still needs the writes to apply them
    // itself.
    const auto entry = Reserve(level, writes);
    if (!entry) {
        Store().Batch([&] { Apply(writes); });
        if (done)
            done(std::nullopt);
        return 0;
    }
    // Set before the worker starts, so the callback is in place whenever the result arrives.
    saves[entry->id].done = std::move(done);
    // Only finished workers are dropped. Destroying the future of a running std::async task would
    // block until that task ends.
    std::erase_if(workers, [](std::future<void>& w) {
        return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // Held weakly, so a post that runs after the gallery is destroyed can tell by the expired
    // pointer and does not touch it.
    std::weak_ptr<Finished> results = finished;
    // The async policy forces a separate thread; a deferred task would not start until someone
    // waited for it.
    workers.push_back(std::async(
        std::launch::async,
        [this, id = entry->id, results, texture = std::move(texture), recipe = std::move(recipe)] {
            const bool written = WriteFiles(id, *texture, recipe);
            // The result goes into the list before the post, so the CollectFinished it triggers
            // can find it.
            if (const auto box = results.lock()) {
                std::lock_guard lock(box->mutex);
                box->results.emplace_back(id, written);
            }
            // The entry is completed on the main thread, where the index
            // lives; a gallery that is gone by then (the box with it) is
            // left alone.
            ds::MainThreadQueue::Instance().Post([this, results] {
                if (results.lock())
                    CollectFinished();
            });
        }));
    return entry->id;
}

void GalleryManager::WaitForBackgroundSaves() {
    // This waits for the threads only. Their entries remain pending until CollectFinished runs.
    for (std::future<void>& w : workers) w.wait();
    workers.clear();
}

void GalleryManager::FinishBackgroundSaves() {
    WaitForBackgroundSaves();
    // Drained directly instead of waiting for the posted calls, which will find nothing left to
    // do.
    CollectFinished();
}

GalleryManager::~GalleryManager() {
    // Workers use this object, so it must outlive them. Saves not collected by now stay pending in
    // the index, and the next LoadIndex adopts them if their files are complete.
    WaitForBackgroundSaves();
}

std::optional<ds::Image> GalleryManager::GetGalleryImage(std::int64_t id, bool thumbnail) const {
    const fs::path path = galleryFolder / FileName(id, thumbnail);
    std::error_code ec;
    const bool regular = fs::is_regular_file(path, ec);
    const auto size = regular ? fs::file_size(path, ec) : 0;
    // The size is checked before the buffer is allocated.
    if (!regular || ec || size > kMaxImageFileBytes) {
        ds::Log::Error("Gallery: cannot read {}", path.string());
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A short read also fails, so a file that shrank after its size was taken is refused, not
    // decoded in part.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        ds::Log::Error("Gallery: cannot read {}", path.string());
        return std::nullopt;
    }
    return ds::ImageCodec::DecodePng(bytes);
}

void GalleryManager::SetLike(std::int64_t imageId, bool liked) {
    auto it = std::find_if(images.begin(), images.end(), [imageId](const GalleryImage& image) {
        // A painting still being saved cannot be liked; the call then does nothing and raises no
        // event.
        return image.id == imageId && !image.pending;
    });
    if (it == images.end())
        return;
    it->isFavorite = liked;
    // Listeners hear of the change before it is stored, and a failed store leaves the like in
    // effect for this run.
    OnLikesChanged.Invoke();
    try {
        SaveIndex();
    } catch (const std::exception& e) {
        ds::Log::Error("Gallery: saving the like of {} failed: {}", imageId, e.what());
    }
}

bool GalleryManager::DeleteGalleryImage(std::int64_t id) {
    const auto removed =
        std::erase_if(images, [id](const GalleryImage& i) { return i.id == id && !i.pending; });
    if (removed == 0)
        return false;
    try {
        StoreIndex();
        Reach(Step::IndexDropped);
    } catch (const std::exception& e) {
        // The index may still name the painting, so its files stay.
        ds::Log::Error("Gallery: deleting painting {} failed: {}", id, e.what());
        return false;
    }
    // Files go only after the index was stored without the entry, so the stored index does not
    // name a painting whose files were just removed.
    RemoveFiles(id);
    return true;
}

bool GalleryManager::DeleteFirstNonLikedImage() {
    const std::vector<GalleryImage> complete = GetImages();
    const auto first = std::find_if(complete.begin(), complete.end(),
                                    [](const GalleryImage& image) { return !image.isFavorite; });
    if (first == complete.end()) {
        ds::Log::Error("Error deleting gallery images:{}", "no painting is unliked");
        return false;
    }
    // The last complete painting is spared, so a new one is not deleted right after its save. If
    // every earlier one is liked, nothing is deleted and the gallery stays over its limit.
    if (std::next(first) == complete.end())
        return false;
    return DeleteGalleryImage(first->id);
}

}  // namespace game
