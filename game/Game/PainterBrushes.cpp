/*
 * Builds the painters' common brush set on the first call and returns the same set afterwards.
 */
#include "game/Game/PainterBrushes.h"

#include "engine/Paint/BrushShapes.h"

namespace game {

const PainterBrushes& PainterBrushes::Default() {
    static const PainterBrushes brushes = [] {
        PainterBrushes b;
        b.drop = std::make_shared<ds::Brush>(ds::BrushShapes::SoftRound(128, 0.7f));
        // Order matters: ParticlePainter picks a splash by its index in this list.
        for (int i = 0; i < ds::BrushShapes::kSplashCount; ++i)
            b.splashes.push_back(std::make_shared<ds::Brush>(ds::BrushShapes::SmallSplash(i)));
        return b;
    }();
    return brushes;
}

}  // namespace game
