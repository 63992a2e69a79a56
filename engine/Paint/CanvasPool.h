#pragma once

#include "engine/Paint/PaintCanvas.h"

#include <glm/vec4.hpp>

#include <memory>

namespace ds {

// Keeps the last released paint canvas so the next scene of the same size reuses its memory
// instead of allocating (and faulting in) 16 MB again; the canvas is cleared on the way out.
class CanvasPool {
public:
    // A width × height canvas filled with colour; released, it comes back to the pool.
    static std::shared_ptr<PaintCanvas> Take(int width, int height, const glm::vec4& colour);
    // Makes a width × height canvas ahead of need and keeps it as the spare (unless one is
    // kept), so a later Take finds its memory allocated and touched; for a worker thread.
    static void Prepare(int width, int height);
    // Frees the kept canvas (tests, or when memory is short).
    static void Drain();
    // Whether a released canvas is waiting.
    static bool HasSpare();
};

}  // namespace ds
