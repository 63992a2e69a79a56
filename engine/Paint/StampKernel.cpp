#include "engine/Paint/StampKernel.h"

#include <algorithm>
#include <cmath>

// Highway compiles this file once per SIMD target and dispatches at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/Paint/StampKernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace ds {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Blends the canvas in place, one vector of pixels at a time. Each pixel is viewed as two
// 16-bit lanes: the even bytes (R, B) and the odd bytes (G, A) are blended separately in
// 16 bits and put back together, so no lane crosses a 128-bit block. Division by 255 with
// rounding is (x + 128) · 257 >> 16, exact for every product that can occur.
#if HWY_TARGET == HWY_SCALAR
// Vectors of one byte cannot hold a pixel; this target (no SIMD at all) blends pixel by pixel.
void StampRows(const StampJob& job) {
    const std::uint32_t src[4] = {job.r, job.g, job.b, 255};
    for (int row = job.rowBegin; row < job.rowEnd; ++row) {
        const int first = std::max(job.mask->RowSpan(row).first, job.colBegin);
        const int last = std::min(job.mask->RowSpan(row).last, job.colEnd);
        const std::uint8_t* m = job.mask->Row(row);
        for (int col = first; col < last; ++col) {
            const std::uint32_t alpha = ((m[col] * std::uint32_t{job.a} + 128) * 257) >> 16;
            std::uint8_t* p =
                job.canvas + (static_cast<std::size_t>(job.y + row) * job.canvasWidth +
                              static_cast<std::size_t>(job.x + col)) *
                                 4;
            for (int c = 0; c < 4; ++c) {
                p[c] = static_cast<std::uint8_t>(
                    ((src[c] * alpha + p[c] * (255 - alpha) + 128) * 257) >> 16);
            }
        }
    }
}
#else
void StampRows(const StampJob& job) {
    const hn::ScalableTag<std::uint8_t> d8;
    const hn::Repartition<std::uint16_t, decltype(d8)> d16;
    const hn::Repartition<std::uint32_t, decltype(d8)> d32;
    const hn::Rebind<std::uint8_t, decltype(d32)> dq;    // one mask byte per pixel
    const int lanes = static_cast<int>(hn::Lanes(d32));  // pixels per vector

    const auto zero32 = hn::Zero(d32);
    const auto full32 = hn::Set(d32, 255u);
    const auto k128 = hn::Set(d16, 128);
    const auto k257 = hn::Set(d16, 257);
    const auto k255 = hn::Set(d16, 255);
    const auto lowBytes = hn::Set(d16, 0x00FF);
    const auto brushAlpha = hn::Set(d16, job.a);
    const auto srcEven = hn::BitCast(d16, hn::Set(d32, job.r | (std::uint32_t{job.b} << 16)));
    const auto srcOdd = hn::BitCast(d16, hn::Set(d32, job.g | (std::uint32_t{255} << 16)));
    const auto solid =
        hn::BitCast(d8, hn::Set(d32, job.r | (std::uint32_t{job.g} << 8) |
                                         (std::uint32_t{job.b} << 16) | 0xFF000000u));
    const bool opaqueBrush = job.a == 255;

    const AlphaMask& mask = *job.mask;
    const AlphaMask::Span* spans = mask.Spans();
    for (int row = job.rowBegin; row < job.rowEnd; ++row) {
        const int first = std::max(spans[row].first, job.colBegin);
        const int last = std::min(spans[row].last, job.colEnd);
        if (first >= last)
            continue;
        const std::uint8_t* m = mask.Row(row);
        // Row start on the canvas; x + col is never negative after clipping.
        std::uint8_t* dst =
            job.canvas + static_cast<std::size_t>(job.y + row) * job.canvasWidth * 4;
        for (int col = first; col < last; col += lanes) {
            auto m32 = hn::PromoteTo(d32, hn::LoadU(dq, m + col));
            const int remaining = last - col;
            const bool partial = remaining < lanes;
            // Pixels past the span get alpha 0 and are written back unchanged.
            if (partial)
                m32 = hn::IfThenElseZero(hn::FirstN(d32, remaining), m32);
            if (hn::AllTrue(d32, hn::Eq(m32, zero32)))
                continue;
            std::uint8_t* p = dst + static_cast<std::size_t>(job.x + col) * 4;
            if (opaqueBrush && !partial && hn::AllTrue(d32, hn::Eq(m32, full32))) {
                hn::StoreU(solid, d8, p);
                continue;
            }
            auto alpha = hn::BitCast(d16, hn::Or(m32, hn::ShiftLeft<16>(m32)));
            if (!opaqueBrush) {
                alpha = hn::MulHigh(hn::Add(hn::Mul(alpha, brushAlpha), k128), k257);
            }
            const auto inverse = hn::Sub(k255, alpha);
            const auto px = hn::BitCast(d16, hn::LoadU(d8, p));
            const auto even = hn::And(px, lowBytes);
            const auto odd = hn::ShiftRight<8>(px);
            const auto outEven = hn::MulHigh(
                hn::Add(hn::Add(hn::Mul(srcEven, alpha), hn::Mul(even, inverse)), k128), k257);
            const auto outOdd = hn::MulHigh(
                hn::Add(hn::Add(hn::Mul(srcOdd, alpha), hn::Mul(odd, inverse)), k128), k257);
            hn::StoreU(hn::BitCast(d8, hn::Or(outEven, hn::ShiftLeft<8>(outOdd))), d8, p);
        }
    }
}
#endif

std::int64_t CurrentTarget() {
    return HWY_TARGET;
}

}  // namespace HWY_NAMESPACE
}  // namespace ds
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ds {

HWY_EXPORT(StampRows);
HWY_EXPORT(CurrentTarget);

void StampSimd(const StampJob& job) {
    if (job.rowBegin >= job.rowEnd || job.colBegin >= job.colEnd)
        return;
    HWY_DYNAMIC_DISPATCH(StampRows)(job);
}

void StampScalar(const StampJob& job) {
    const float brushAlpha = job.a / 255.0f;
    const float src[4] = {static_cast<float>(job.r), static_cast<float>(job.g),
                          static_cast<float>(job.b), 255.0f};
    for (int row = job.rowBegin; row < job.rowEnd; ++row) {
        for (int col = job.colBegin; col < job.colEnd; ++col) {
            const float alpha = job.mask->At(col, row) / 255.0f * brushAlpha;
            if (alpha <= 0.0f)
                continue;
            std::uint8_t* p =
                job.canvas + (static_cast<std::size_t>(job.y + row) * job.canvasWidth +
                              static_cast<std::size_t>(job.x + col)) *
                                 4;
            for (int c = 0; c < 4; ++c) {
                const float out = src[c] * alpha + p[c] * (1.0f - alpha);
                p[c] = static_cast<std::uint8_t>(std::clamp(std::lround(out), 0L, 255L));
            }
        }
    }
}

const char* StampKernelTarget() {
    return hwy::TargetName(HWY_DYNAMIC_DISPATCH(CurrentTarget)());
}

}  // namespace ds
#endif  // HWY_ONCE
