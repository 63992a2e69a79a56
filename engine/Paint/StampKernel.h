#pragma once

#include <cstdint>

#include "engine/Paint/AlphaMask.h"

namespace ds {

// One stamp, already clipped: mask rows [rowBegin, rowEnd) and columns [colBegin, colEnd) land
// on the canvas with the mask's (0, 0) at canvas pixel (x, y).
struct StampJob {
    std::uint8_t* canvas = nullptr;  // RGBA8, rows bottom to top, padded like PaintCanvas
    int canvasWidth = 0;
    const AlphaMask* mask = nullptr;
    int x = 0;
    int y = 0;
    int rowBegin = 0;
    int rowEnd = 0;
    int colBegin = 0;
    int colEnd = 0;
    // Brush colour in 8 bits; alpha scales the mask.
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The stamping kernel: effective alpha = mask × brush alpha (rounded to 8 bits), each channel
// out = src·α + dst·(1 − α), the alpha channel with src 1 (out_a = α + dst_a·(1 − α)), rounded
// to the nearest integer. Runs on whole vectors with runtime dispatch to the best SIMD target.
void StampSimd(const StampJob& job);

// Plain per-pixel reference of the same blend in floating point; kept for tests.
void StampScalar(const StampJob& job);

// Name of the SIMD target the kernel dispatches to on this machine ("AVX2", "AVX3", ...).
const char* StampKernelTarget();

}  // namespace ds
