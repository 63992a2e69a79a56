#include "engine/Platform/ImageRecycler.h"

#include <mutex>
#include <utility>

namespace ds {

namespace {

struct Bin {
    std::mutex mutex;
    std::vector<std::uint8_t> kept;
};

// Never destroyed: a picture held by another static (the level hand-off) may be let go
// after this one's destructor would have run.
Bin& TheBin() {
    static Bin* const bin = new Bin;
    return *bin;
}

}  // namespace

std::shared_ptr<const Image> ImageRecycler::Share(Image image) {
    return std::shared_ptr<const Image>(new Image(std::move(image)), [](const Image* done) {
        std::unique_ptr<Image> owned(const_cast<Image*>(done));
        if (owned->pixels.capacity() > kMaxKeptBytes)
            return;
        Bin& bin = TheBin();
        std::lock_guard lock(bin.mutex);
        // The larger of the two is kept: it serves both sizes.
        if (owned->pixels.capacity() >= bin.kept.capacity())
            bin.kept = std::move(owned->pixels);
    });
}

std::vector<std::uint8_t> ImageRecycler::Take(std::size_t bytes) {
    std::vector<std::uint8_t> storage;
    {
        Bin& bin = TheBin();
        std::lock_guard lock(bin.mutex);
        storage.swap(bin.kept);
    }
    storage.clear();
    if (storage.capacity() >= bytes)
        return storage;
    // Let go before the new block is made, so the two are never held at once.
    std::vector<std::uint8_t>().swap(storage);
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    storage.reserve(bytes >= kMiB ? (bytes + kMiB - 1) / kMiB * kMiB : bytes);
    return storage;
}

std::size_t ImageRecycler::KeptBytes() {
    Bin& bin = TheBin();
    std::lock_guard lock(bin.mutex);
    return bin.kept.capacity();
}

void ImageRecycler::Clear() {
    Bin& bin = TheBin();
    std::lock_guard lock(bin.mutex);
    // Swapped out, not assigned empty: that would keep the capacity.
    std::vector<std::uint8_t>().swap(bin.kept);
}

}  // namespace ds
