/*
 * Keeps the HUD's colours in one place as compile-time functions that return red, green, blue and
 * alpha from 0 to 1, so a change here reaches each widget built with them.
 */
#pragma once

#include "engine/Core/Color.h"

namespace game {

// The soft palette of the in-game interface.
struct HudStyle {
    static constexpr ds::Color Ink() { return {0.20f, 0.21f, 0.32f, 1.0f}; }
    static constexpr ds::Color InkSoft() { return {0.42f, 0.43f, 0.54f, 1.0f}; }
    static constexpr ds::Color Card() { return {1.0f, 0.99f, 0.97f, 1.0f}; }
    // Just over half opaque, so the scene still shows through behind a popup.
    static constexpr ds::Color Backdrop() { return {0.10f, 0.10f, 0.18f, 0.55f}; }
    static constexpr ds::Color Shadow() { return {0.08f, 0.08f, 0.16f, 0.28f}; }
    static constexpr ds::Color Coral() { return {0.98f, 0.49f, 0.45f, 1.0f}; }
    static constexpr ds::Color Mint() { return {0.33f, 0.80f, 0.66f, 1.0f}; }
    static constexpr ds::Color Sky() { return {0.40f, 0.66f, 0.98f, 1.0f}; }
    static constexpr ds::Color Sun() { return {1.0f, 0.77f, 0.30f, 1.0f}; }
    static constexpr ds::Color Lilac() { return {0.70f, 0.56f, 0.96f, 1.0f}; }
    // Slightly see-through white, unlike the opaque Card.
    static constexpr ds::Color Pill() { return {1.0f, 1.0f, 1.0f, 0.88f}; }
};

}  // namespace game
