#pragma once

#include <memory>
#include <string>

#include "engine/Core/Color.h"

namespace ds {
class GameObject;
class Material;
}  // namespace ds

namespace game {

// The menu's figures, built in code as stylised low-poly people: a woman, a man with three
// beard styles, the bonus character (a painter in a beret) and the suited VIP host. Each is a
// template that fills a root object facing -z with its feet at the origin: a "Body", a "Head"
// with the face's shape keys, "ArmLeft" and "ArmRight" pivoting at the shoulders, an Animator
// and a CharacterPose. Material slots are named "Hair", "Suit", "Shirt" and "Tie" where the
// clothes can be recoloured. Meshes are made once and shared by every load.
class CharacterModels {
public:
    static void Woman(ds::GameObject& root);
    // The man's beards are the head's children "BeardFull", "BeardGoatee" and
    // "BeardMoustache", all hidden until a generator shows one.
    static void Man(ds::GameObject& root);
    static void Bonus(ds::GameObject& root);
    static void Vip(ds::GameObject& root);

    // A lit material in one colour, named for its slot.
    static std::shared_ptr<ds::Material> Paint(const std::string& name, ds::Color color);
};

}  // namespace game
