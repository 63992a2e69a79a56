#pragma once

#include <array>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Data/LevelData.h"

namespace ds {
class GameObject;
}

namespace game {

// The scene's ten 3D canvas models; all hidden when the object wakes, one shown at a time.
class PaintingModels3D : public ds::Component {
public:
    ds::Ref<ds::GameObject> Car_1, Car_2, Car_3, Car_4, Bus, Taxi, PoliceCar, PhoneCase, Tshirt,
        Sneakers;

    // The model for shapes Car_1 to Sneakers, else null.
    ds::GameObject* Get3dPaintingObject(CanvasShape canvasShape) const;
    bool IsCanvasShape3dPaintingObject(CanvasShape canvasShape) const {
        return Get3dPaintingObject(canvasShape) != nullptr;
    }
    // Shows that model; flat shapes change nothing.
    void SetCanvasShape3D(CanvasShape canvasShape);
    void HideAllCanvasShapes3D();

    // Fills the references with generated models under `parent`.
    void CreateModels(ds::GameObject* parent);

protected:
    void Awake() override { HideAllCanvasShapes3D(); }

private:
    std::array<const ds::Ref<ds::GameObject>*, 10> All() const;
};

}  // namespace game
