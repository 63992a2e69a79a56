/*
 * Makes the pictures and caches a level load needs on a worker thread. The constructor reads the
 * level and floor, lists the work in jobs_, publishes the object in gActive and starts Run. A load
 * calls the static Take, which finds the object through gActive and settles with Run, under
 * mutex_, who makes the picture. A picture goes from Queued through Making and Ready to Taken, or
 * straight from Queued to Taken when the load gets there first.
 */
#include "game/Scenes/ArtPrewarm.h"

#include "engine/Paint/CanvasPool.h"
#include "engine/Paint/PaintCanvas.h"
#include "engine/Render/SpareTextures.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/PainterBrushes.h"
#include "game/Other/OutlineShapes.h"
#include "game/Scenes/SceneArt.h"

#include <atomic>

namespace game {

namespace {
std::atomic<ArtPrewarm*> gActive{nullptr};
}  // namespace

ArtPrewarm::ArtPrewarm() {
    // What the level needs is read here, on the main thread; the worker only computes.
    ProgressHelper& progress = ProgressHelper::Instance();
    const std::shared_ptr<LevelData> level = progress.GetCurrentLevel();
    const CanvasShape shape = level ? level->canvasShape : CanvasShape::Normal;
    // In the order a load needs them.
    if (!IsModelShape(shape)) {
        jobs_.push_back({SceneArt::OutlineKey(shape, false),
                         [shape] { return SceneArt::OutlinePicture(shape, false); }});
    }
    const CanvasShape maskShape = OutlineShapes::PairFor(shape);
    jobs_.push_back({SceneArt::OutlineKey(maskShape, true),
                     [maskShape] { return SceneArt::OutlinePicture(maskShape, true); }});
    // An empty key marks work with no picture to hand over: Run makes it without touching
    // pictures_ and drops the blank image it returns.
    jobs_.push_back({"", [] {
                         ds::CanvasPool::Prepare(ds::PaintCanvas::kDefaultSize,
                                                 ds::PaintCanvas::kDefaultSize);
                         return ds::Image();
                     }});
    if (const std::optional<std::string> floor = progress.CurrentFloorMaterial()) {
        jobs_.push_back(
            {SceneArt::FloorKey(*floor), [name = *floor] { return SceneArt::FloorPicture(name); }});
    }
    jobs_.push_back({"", [] {
                         PainterBrushes::Default();
                         return ds::Image();
                     }});
    // The entries exist before the thread starts, so the lookups in Run find them and the map
    // keeps its shape while the worker runs.
    for (const Job& job : jobs_)
        if (!job.key.empty())
            pictures_[job.key];
    // The canvas's two GPU textures are made now too, on the main thread (they need the
    // context); the rasteriser touches their memory while the boot goes on.
    if (SceneArt::HasGraphics())
        ds::SpareTextures::Prepare(ds::PaintCanvas::kDefaultSize, ds::PaintCanvas::kDefaultSize, 2);
    // The exchange succeeds only while no other object is published; a second one starts no worker
    // and keeps no pictures.
    ArtPrewarm* none = nullptr;
    if (gActive.compare_exchange_strong(none, this))
        worker_ = std::thread([this] { Run(); });
    else
        pictures_.clear();
}

// The worker is joined before the members it uses go. The exchange clears gActive only if it still
// points here, so an object that never got published leaves the active one in place.
ArtPrewarm::~ArtPrewarm() {
    Wait();
    ArtPrewarm* self = this;
    gActive.compare_exchange_strong(self, nullptr);
}

void ArtPrewarm::Wait() {
    if (worker_.joinable())
        worker_.join();
}

std::optional<ds::Image> ArtPrewarm::Take(const std::string& key) {
    ArtPrewarm* active = gActive.load();
    return active ? active->TakeHere(key) : std::nullopt;
}

std::optional<ds::Image> ArtPrewarm::TakeHere(const std::string& key) {
    std::unique_lock lock(mutex_);
    const auto found = pictures_.find(key);
    if (found == pictures_.end())
        return std::nullopt;
    Picture& picture = found->second;
    if (picture.state == State::Queued) {
        // Not begun: the caller makes it now, and the worker skips it.
        picture.state = State::Taken;
        return std::nullopt;
    }
    // The wait releases the mutex, so Run can store the image; the reference stays good because
    // map entries don't move and none is erased meanwhile.
    changed_.wait(lock, [&] { return picture.state != State::Making; });
    if (picture.state != State::Ready)
        return std::nullopt;
    std::optional<ds::Image> image(std::move(picture.image));
    picture.state = State::Taken;
    picture.image = {};
    return image;
}

void ArtPrewarm::Run() {
    for (Job& job : jobs_) {
        if (!job.key.empty()) {
            std::lock_guard lock(mutex_);
            Picture& picture = pictures_[job.key];
            // The load has claimed this picture already, so making it here would be wasted work.
            if (picture.state != State::Queued)
                continue;
            picture.state = State::Making;
        }
        // Made without the lock, so a load can take other pictures meanwhile.
        ds::Image image = job.make();
        if (job.key.empty())
            continue;
        {
            std::lock_guard lock(mutex_);
            Picture& picture = pictures_[job.key];
            picture.image = std::move(image);
            picture.state = State::Ready;
        }
        changed_.notify_all();
    }
}

}  // namespace game
