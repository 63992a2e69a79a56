/*
 * Copies the screen size into the canvas on waking and in each late update, so a later size change
 * is followed.
 */
#include "game/Support/PixelCanvas.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/UI/Canvas.h"

namespace game {

void PixelCanvas::Apply() {
    if (auto* canvas = gameObject().GetComponent<ds::Canvas>()) {
        canvas->referenceResolution = {static_cast<float>(ds::Screen::Width()),
                                       static_cast<float>(ds::Screen::Height())};
    }
}

}  // namespace game
