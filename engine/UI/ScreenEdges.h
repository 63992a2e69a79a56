#pragma once

namespace ds {

// Edges of the screen kept clear on each side, in canvas units.
struct CanvasInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

// What of the screen is covered, in the units of a canvas drawn at `canvasScale` pixels per unit
// (taken as 1 when not positive): the device's safe insets, with the top and bottom edges raised
// to the strips lying along them over any notch margin (heights in pixels, 0 for none).
CanvasInsets CoveredEdges(float canvasScale, float topStrip, float bottomStrip);

}  // namespace ds
