#include "engine/Paint/CanvasPool.h"

#include <mutex>

namespace ds {

namespace {

std::mutex mutex;
std::unique_ptr<PaintCanvas> spare;

void Release(PaintCanvas* canvas) {
    std::unique_ptr<PaintCanvas> owned(canvas);
    std::lock_guard lock(mutex);
    // One spare is enough: a scene has one canvas; extra ones are freed.
    if (!spare)
        spare = std::move(owned);
}

}  // namespace

std::shared_ptr<PaintCanvas> CanvasPool::Take(int width, int height, const glm::vec4& colour) {
    std::unique_ptr<PaintCanvas> canvas;
    {
        std::lock_guard lock(mutex);
        if (spare && spare->Width() == width && spare->Height() == height)
            canvas = std::move(spare);
    }
    if (canvas) {
        // As good as new: no changes to upload beyond the whole picture.
        canvas->Clear(colour);
        canvas->TakeDirtyRect();
    } else {
        canvas = std::make_unique<PaintCanvas>(width, height, colour);
    }
    return std::shared_ptr<PaintCanvas>(canvas.release(), Release);
}

void CanvasPool::Prepare(int width, int height) {
    {
        std::lock_guard lock(mutex);
        if (spare)
            return;
    }
    auto canvas = std::make_unique<PaintCanvas>(width, height);
    std::lock_guard lock(mutex);
    if (!spare)
        spare = std::move(canvas);
}

void CanvasPool::Drain() {
    std::lock_guard lock(mutex);
    spare.reset();
}

bool CanvasPool::HasSpare() {
    std::lock_guard lock(mutex);
    return spare != nullptr;
}

}  // namespace ds
