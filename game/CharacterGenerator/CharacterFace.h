#pragma once

#include <memory>

namespace ds {
class GameObject;
class Material;
}  // namespace ds

namespace game {

enum class HairStyle { Short, Long, Slick };

// What a head is dressed in.
struct FaceLook {
    std::shared_ptr<ds::Material> skin;
    std::shared_ptr<ds::Material> hair;
    HairStyle style = HairStyle::Short;
};

// A friendly low-poly head facing -z: skin, rosy cheeks, eyes, brows in the hair's colour, a
// mouth and hair, with the face's shape keys "Key_Smile", "Key_O", "Key_^^",
// "Key_Brow_Thickness" and "Key_Eyes_Size" on its renderer, and a BlendShapes that sets the
// friendly defaults when the head wakes.
class CharacterFace {
public:
    static void Build(ds::GameObject& head, const FaceLook& look);
    // Adds the three beard styles under the head, hidden.
    static void Beards(ds::GameObject& head, const std::shared_ptr<ds::Material>& hair);
};

}  // namespace game
