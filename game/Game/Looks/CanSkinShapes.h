#pragma once

#include <glm/vec3.hpp>

namespace game {

class SkinParts;

// The shapes of the store's paint cans. Each fills the parts of one skin in the can's space:
// bottom at y -0.3, the opening or nozzle where the paint shows, the rope's hook at y 0.6.
class CanSkinShapes {
public:
    // A metal pail with bands, rolled rim and a wire bail with a wooden grip.
    static void Pail(SkinParts& s, glm::vec3 metal, glm::vec3 rim);
    // A ribbed plastic bucket with a thick rim and a plastic handle.
    static void RibbedBucket(SkinParts& s, glm::vec3 plastic);
    // A gable-top milk carton with a label band.
    static void MilkCarton(SkinParts& s, glm::vec3 body, glm::vec3 label);
    // An opened drink can with a stripe.
    static void SodaCan(SkinParts& s, glm::vec3 body, glm::vec3 stripe);
    // A jerrycan with its three-post handle and a spout.
    static void GasCan(SkinParts& s, glm::vec3 body);
    // A conical glass flask with coloured liquid and a stopper.
    static void Flask(SkinParts& s, glm::vec3 liquid);
    // A flared beach pail with a castle rim and a star.
    static void ToyBucket(SkinParts& s, glm::vec3 plastic);
    // A squeeze bottle hanging nozzle down.
    static void MustardBottle(SkinParts& s, glm::vec3 body);
    // A round pitcher with a side handle and a spout.
    static void Jug(SkinParts& s, glm::vec3 body);
    // A pot-bellied little dragon with a bowl on its back.
    static void Dragon(SkinParts& s, glm::vec3 skin);
    // A trigger spray bottle with its liquid showing.
    static void SprayBottle(SkinParts& s, glm::vec3 head);
    // A cactus in a pot, with a flower.
    static void Cactus(SkinParts& s, glm::vec3 pot);
};

}  // namespace game
