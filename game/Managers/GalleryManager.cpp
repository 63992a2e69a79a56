#include "game/Managers/GalleryManager.h"

#include "engine/Core/MainThreadQueue.h"

#include "engine/Core/Log.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/PreferenceStore.h"
#include "game/Data/LocalClock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
    InstanceSlot().reset();
}

GalleryManager::GalleryManager(ds::PreferenceStore* preferenceStore, fs::path folder)
    : store(preferenceStore), dataFolder(std::move(folder)), galleryFolder(dataFolder / "Gallery") {
    LoadIndex();
    std::error_code ec;
    fs::create_directories(galleryFolder, ec);
    if (ec)
        ds::Log::Error("Gallery: cannot create {}: {}", galleryFolder.string(), ec.message());
    RemoveStaleTemporaryFiles();
}

ds::PreferenceStore& GalleryManager::Store() const {
    return store ? *store : ds::PreferenceStore::Instance();
}

void GalleryManager::LoadIndex() {
    images.clear();
    const std::string text = Store().GetString(kIndexKey);
    if (text.empty())
        return;
    if (auto data = GalleryData::FromJson(text))
        images = std::move(data->images);
}

void GalleryManager::SaveIndex() {
    GalleryData data{images};
    Store().SetString(kIndexKey, data.ToJson());
    Reach(Step::IndexWritten);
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
    const auto seconds = std::chrono::floor<std::chrono::seconds>(LocalClock::Now());
    return seconds.time_since_epoch().count();
}

std::int64_t GalleryManager::TakeNewId() const {
    std::int64_t id = GetNextImageId();
    while (std::any_of(images.begin(), images.end(),
                       [id](const GalleryImage& image) { return image.id == id; }) ||
           std::find(pendingIds.begin(), pendingIds.end(), id) != pendingIds.end()) {
        ++id;
    }
    return id;
}

ds::Image GalleryManager::MakeThumbnail(const ds::Image& image) {
    const float ratio = static_cast<float>(image.height) / static_cast<float>(image.width);
    const int height = std::max(1, static_cast<int>(ratio * static_cast<float>(kThumbnailWidth)));
    return ds::ImageCodec::Resize(image, kThumbnailWidth, height);
}

bool GalleryManager::WriteFileAtomically(const fs::path& path,
                                         const std::vector<std::uint8_t>& bytes) {
    fs::path temporary = path;
    temporary += kTemporarySuffix;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        ds::Log::Error("Gallery: cannot write {}", temporary.string());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                         std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!written || !closed) {
        ds::Log::Error("Gallery: writing {} failed", temporary.string());
        fs::remove(temporary, ec);
        return false;
    }
    Reach(Step::FileStaged);
    fs::rename(temporary, path, ec);
    if (ec) {
        ds::Log::Error("Gallery: cannot move {} into place: {}", path.string(), ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    SyncPath(galleryFolder, true);
    Reach(Step::FileWritten);
    return true;
}

void GalleryManager::RemoveFiles(std::int64_t id) {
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
    return !texture.Empty() &&
           texture.pixels.size() == static_cast<std::size_t>(texture.width) *
                                        static_cast<std::size_t>(texture.height) * 4;
}
}  // namespace

bool GalleryManager::WriteFiles(std::int64_t id, const ds::Image& texture) {
    try {
        const std::vector<std::uint8_t> full = ds::ImageCodec::EncodePng(texture);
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
        RemoveFiles(id);
        return false;
    }
}

std::optional<GalleryImage> GalleryManager::Index(const GalleryImage& entry) {
    images.push_back(entry);
    try {
        SaveIndex();
    } catch (const std::exception& e) {
        ds::Log::Error("Gallery: saving painting {} failed: {}", entry.id, e.what());
        // The index write itself failed: drop the entry again and rewrite the index without it.
        images.pop_back();
        try {
            Store().SetString(kIndexKey, GalleryData{images}.ToJson());
        } catch (const std::exception& again) {
            ds::Log::Error("Gallery: restoring the index failed: {}", again.what());
        }
        RemoveFiles(entry.id);
        return std::nullopt;
    }
    if (static_cast<int>(images.size()) > maxSavedImages)
        DeleteFirstNonLikedImage();
    return entry;
}

std::optional<GalleryImage> GalleryManager::SaveImage(int level, const ds::Image& texture) {
    if (!IsWholeImage(texture)) {
        ds::Log::Error("Gallery: not saving an empty painting");
        return std::nullopt;
    }
    const GalleryImage entry{TakeNewId(), level, false};
    if (!WriteFiles(entry.id, texture))
        return std::nullopt;
    return Index(entry);
}

std::int64_t GalleryManager::SaveImageInBackground(
    int level, ds::Image texture, std::function<void(std::optional<GalleryImage>)> done) {
    if (!IsWholeImage(texture)) {
        ds::Log::Error("Gallery: not saving an empty painting");
        if (done)
            done(std::nullopt);
        return 0;
    }
    const GalleryImage entry{TakeNewId(), level, false};
    pendingIds.push_back(entry.id);
    std::weak_ptr<const bool> alive = lifetime;
    std::erase_if(workers, [](std::future<void>& w) {
        return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    workers.push_back(std::async(std::launch::async, [this, entry, alive,
                                                      texture = std::move(texture),
                                                      done = std::move(done)]() mutable {
        const bool written = WriteFiles(entry.id, texture);
        // Indexing happens on the main thread, after both files are complete.
        ds::MainThreadQueue::Instance().Post([this, entry, alive, written, done = std::move(done)] {
            if (alive.expired())
                return;
            std::erase(pendingIds, entry.id);
            const std::optional<GalleryImage> saved = written ? Index(entry) : std::nullopt;
            if (done)
                done(saved);
        });
    }));
    return entry.id;
}

void GalleryManager::WaitForBackgroundSaves() {
    for (std::future<void>& w : workers) w.wait();
    workers.clear();
}

GalleryManager::~GalleryManager() {
    WaitForBackgroundSaves();
}

std::optional<ds::Image> GalleryManager::GetGalleryImage(std::int64_t id, bool thumbnail) const {
    const fs::path path = galleryFolder / FileName(id, thumbnail);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > kMaxImageFileBytes) {
        ds::Log::Error("Gallery: cannot read {}", path.string());
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        ds::Log::Error("Gallery: cannot read {}", path.string());
        return std::nullopt;
    }
    return ds::ImageCodec::DecodePng(bytes);
}

void GalleryManager::SetLike(std::int64_t imageId, bool liked) {
    auto it = std::find_if(images.begin(), images.end(),
                           [imageId](const GalleryImage& image) { return image.id == imageId; });
    if (it == images.end())
        return;
    it->isFavorite = liked;
    OnLikesChanged.Invoke();
    try {
        SaveIndex();
    } catch (const std::exception& e) {
        ds::Log::Error("Gallery: saving the like of {} failed: {}", imageId, e.what());
    }
}

bool GalleryManager::DeleteGalleryImage(std::int64_t id) {
    const auto removed = std::erase_if(images, [id](const GalleryImage& i) { return i.id == id; });
    if (removed == 0)
        return false;
    try {
        Store().SetString(kIndexKey, GalleryData{images}.ToJson());
        Reach(Step::IndexDropped);
    } catch (const std::exception& e) {
        // The index may still name the painting, so its files stay.
        ds::Log::Error("Gallery: deleting painting {} failed: {}", id, e.what());
        return false;
    }
    RemoveFiles(id);
    return true;
}

bool GalleryManager::DeleteFirstNonLikedImage() {
    const auto first = std::find_if(images.begin(), images.end(),
                                    [](const GalleryImage& image) { return !image.isFavorite; });
    if (first == images.end()) {
        ds::Log::Error("Error deleting gallery images:{}", "no painting is unliked");
        return false;
    }
    if (std::next(first) == images.end())
        return false;
    return DeleteGalleryImage(first->id);
}

}  // namespace game
