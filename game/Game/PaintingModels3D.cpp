/*
 * Maps a canvas shape to one of ten model references by its distance from Car_1. The lists in All
 * and CreateModels must keep the same order as the CanvasShape values, or a shape would show
 * another shape's model.
 */
#include "game/Game/PaintingModels3D.h"

#include "engine/Core/GameObject.h"
#include "game/Game/Models/CanvasModels.h"

namespace game {

std::array<const ds::Ref<ds::GameObject>*, 10> PaintingModels3D::All() const {
    return {&Car_1, &Car_2,     &Car_3,     &Car_4,  &Bus,
            &Taxi,  &PoliceCar, &PhoneCase, &Tshirt, &Sneakers};
}

ds::GameObject* PaintingModels3D::Get3dPaintingObject(CanvasShape canvasShape) const {
    // A shape four places after Car_1 gives index 4, the Bus slot; shapes before Car_1 or past the
    // tenth fall outside the range and yield null.
    const int index = static_cast<int>(canvasShape) - static_cast<int>(CanvasShape::Car_1);
    if (index < 0 || index >= 10)
        return nullptr;
    return All()[static_cast<std::size_t>(index)]->get();
}

// Leaves the model shown before as it is, so call HideAllCanvasShapes3D first when switching.
void PaintingModels3D::SetCanvasShape3D(CanvasShape canvasShape) {
    if (ds::GameObject* model = Get3dPaintingObject(canvasShape))
        model->SetActive(true);
}

void PaintingModels3D::HideAllCanvasShapes3D() {
    for (const ds::Ref<ds::GameObject>* model : All()) {
        if (ds::GameObject* o = model->get())
            o->SetActive(false);
    }
}

void PaintingModels3D::CreateModels(ds::GameObject* parent) {
    ds::Ref<ds::GameObject>* slots[10] = {&Car_1, &Car_2,     &Car_3,     &Car_4,  &Bus,
                                          &Taxi,  &PoliceCar, &PhoneCase, &Tshirt, &Sneakers};
    for (int i = 0; i < 10; ++i) {
        const auto shape = static_cast<CanvasShape>(static_cast<int>(CanvasShape::Car_1) + i);
        *slots[i] = CreateCanvasModelObject(shape, parent);
    }
}

}  // namespace game
