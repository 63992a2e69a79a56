/*
 * Builds alpha masks, measures where their non-zero pixels lie and rescales them. Resampling works
 * one axis at a time: MakeTaps prepares the weights for each column and each row once, then a
 * horizontal and a vertical pass apply them. FromImageAlpha and Resampled write pixels through Row
 * and finish with UpdateSpans, so that the spans and content box agree with the pixels.
 */
#include "engine/Paint/AlphaMask.h"

#include <algorithm>
#include <cmath>

namespace ds {

namespace {

// One target sample of a 1D resampling: source taps and their weights (summing to 1).
struct Taps {
    // weights[k] belongs to source sample first + k.
    int first = 0;
    std::vector<float> weights;
};

// Shrinking averages the covered source interval; growing interpolates linearly between the
// two nearest source samples, so both directions stay smooth.
std::vector<Taps> MakeTaps(int source, int target) {
    std::vector<Taps> taps(static_cast<std::size_t>(target));
    // Both sizes are above zero here, as Resampled returns early for empty masks.
    const double scale = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        Taps& t = taps[static_cast<std::size_t>(i)];
        if (scale > 1.0) {
            // Shrinking 5 samples to 2 gives a scale of 2.5. Target 0 covers 0 to 2.5 with weights
            // 0.4, 0.4, 0.2, and target 1 covers 2.5 to 5 with 0.2, 0.4, 0.4.
            const double x0 = i * scale;
            const double x1 = x0 + scale;
            t.first = static_cast<int>(std::floor(x0));
            // The limit keeps a rounding error in x1 from adding a tap past the last sample.
            const int last = std::min(source, static_cast<int>(std::ceil(x1)));
            for (int s = t.first; s < last; ++s) {
                const double cover = std::min<double>(x1, s + 1) - std::max<double>(x0, s);
                t.weights.push_back(static_cast<float>(cover / scale));
            }
        } else {
            // Lines up pixel centres, not edges. Growing 2 samples to 4 gives centres 0, 0.25,
            // 0.75 and 1 after clamping, so target 1 mixes 0.75 of the first with 0.25 of the
            // second. At equal sizes each sample is copied.
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, source - 1.0);
            t.first = static_cast<int>(std::floor(centre));
            const double frac = centre - t.first;
            t.weights.push_back(static_cast<float>(1.0 - frac));
            // The last sample has no right neighbour. The clamp makes frac 0 there, so the single
            // weight is already 1.
            if (t.first + 1 < source)
                t.weights.push_back(static_cast<float>(frac));
        }
    }
    return taps;
}

}  // namespace

// Negative sizes become 0. The pixels start at zero, so the default empty spans are already right.
AlphaMask::AlphaMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      alpha_(static_cast<std::size_t>(width_) * height_ + kPadding, 0),
      spans_(static_cast<std::size_t>(height_)) {}

// Trims zeros from both ends of a row and leaves those in between: 0 0 9 0 7 0 gives the span [2,
// 5).
void AlphaMask::UpdateSpans() {
    content_ = {};
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = Row(y);
        int first = 0;
        while (first < width_ && row[first] == 0)
            ++first;
        int last = width_;
        while (last > first && row[last - 1] == 0)
            --last;
        spans_[static_cast<std::size_t>(y)] = first < last ? Span{first, last} : Span{0, 0};
        // Empty rows stay out of the union, so they cannot stretch the box.
        if (first < last)
            content_ = content_.Union({first, y, last - first, 1});
    }
}

AlphaMask AlphaMask::FromImageAlpha(const Image& image) {
    if (image.Empty())
        return {};
    AlphaMask mask(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        // The picture's last row becomes mask row 0, which turns top-to-bottom into bottom-to-top.
        const std::uint8_t* src = image.Row(image.height - 1 - y);
        std::uint8_t* dst = mask.Row(y);
        for (int x = 0; x < image.width; ++x)
            dst[x] = src[x * 4 + 3];
    }
    mask.UpdateSpans();
    return mask;
}

AlphaMask AlphaMask::Resampled(int width, int height) const {
    AlphaMask out(width, height);
    // If only this mask is empty, the result has the requested size and is fully transparent.
    if (out.Empty() || Empty())
        return out;
    const std::vector<Taps> tx = MakeTaps(width_, out.width_);
    const std::vector<Taps> ty = MakeTaps(height_, out.height_);

    // Horizontal pass into floats, then vertical pass into bytes.
    std::vector<float> rows(static_cast<std::size_t>(out.width_) * height_);
    // The intermediate has the target width but still the source height. Keeping it in floats
    // means values are rounded once, at the end.
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* src = Row(y);
        float* dst = rows.data() + static_cast<std::size_t>(y) * out.width_;
        for (int x = 0; x < out.width_; ++x) {
            const Taps& t = tx[static_cast<std::size_t>(x)];
            float sum = 0.0f;
            for (std::size_t k = 0; k < t.weights.size(); ++k)
                sum += t.weights[k] * src[t.first + k];
            dst[x] = sum;
        }
    }
    for (int y = 0; y < out.height_; ++y) {
        const Taps& t = ty[static_cast<std::size_t>(y)];
        std::uint8_t* dst = out.Row(y);
        for (int x = 0; x < out.width_; ++x) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                sum += t.weights[k] * rows[(t.first + k) * out.width_ + x];
            }
            // Rounds to nearest, so a sum of 254.99 from inexact weights still becomes 255.
            dst[x] = static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
        }
    }
    out.UpdateSpans();
    return out;
}

}  // namespace ds
