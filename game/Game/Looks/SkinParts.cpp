/*
 * Gathers the geometry of one can skin as a list of parts keyed by material name. Hook, Bail and
 * Drip fetch their part through Part, which creates it when needed, and append ShapeKit tubes and
 * balls to its mesh. Take winds the meshes and hands the list over, so it comes after the last
 * shape.
 */
#include "game/Game/Looks/SkinParts.h"

#include <glm/glm.hpp>

#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "game/Game/Looks/ShapeKit.h"

namespace game {

namespace {

const glm::vec3 kWire{0.42f, 0.44f, 0.49f};

}  // namespace

// The first call for a name fixes its material; later calls return the same mesh and ignore their
// colour and glass arguments.
ds::Mesh& SkinParts::Part(const std::string& name, glm::vec3 colour, bool glass) {
    for (ds::ModelPart& part : parts) {
        if (part.materialName == name)
            return *part.mesh;
    }
    auto material = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    material->SetColor({colour, glass ? 0.35f : 1.0f});
    material->cull = ds::CullMode::Off;
    if (glass) {
        material->blend = ds::BlendMode::Alpha;
        material->renderQueue = 3000;
    }
    parts.push_back({name, std::make_shared<ds::Mesh>(), material});
    return *parts.back().mesh;
}

ds::Mesh& SkinParts::Paint() {
    return Part("paint", paintColour);
}

void SkinParts::Hook(float y) {
    ds::Mesh& wire = Part("Hook", kWire);
    ShapeKit::Tube(wire, {{0.0f, y - 0.01f, 0.0f}, {0.0f, kHookY - 0.045f, 0.0f}}, 0.012f, 5);
    std::vector<glm::vec3> eye;
    for (int i = 0; i <= 10; ++i) {
        const float a = 2.0f * 3.14159265f * i / 10.0f;
        // Steps 0 and 10 both land at kHookY - 0.045, the end of the straight wire, so the ring
        // closes where the wire meets it.
        eye.push_back({0.03f * std::sin(a), kHookY - 0.015f - 0.03f * std::cos(a), 0.0f});
    }
    ShapeKit::Tube(wire, eye, 0.01f, 4);
}

void SkinParts::Bail(float span, float y0, glm::vec3 colour, float turn) {
    ds::Mesh& wire = Part("Handle", colour);
    ShapeKit::Tube(wire, ShapeKit::Arch(span, y0, kHookY - y0, 12, turn), 0.014f, 5);
    for (float side : {-1.0f, 1.0f}) {
        const float t = glm::radians(turn);
        const glm::vec3 ear{side * span * std::cos(t), y0, side * span * std::sin(t)};
        ShapeKit::Ball(wire, 0.026f, 6, ShapeKit::At(ear));
    }
}

void SkinParts::Drip(glm::vec3 from, glm::vec3 out, float length) {
    ds::Mesh& paint = Paint();
    const glm::vec3 o = glm::normalize(out) * 0.012f;
    ShapeKit::Tube(paint,
                   {from + o, from + o * 1.4f + glm::vec3(0, -length * 0.5f, 0),
                    from + o * 1.6f + glm::vec3(0, -length, 0)},
                   0.022f, 6);
    ShapeKit::Ball(paint, 0.032f, 8, ShapeKit::At(from + o * 2.0f + glm::vec3(0, -length, 0)));
}

// Moves the list out, so the builder holds no parts afterwards and references from Part belong to
// the returned meshes.
std::vector<ds::ModelPart> SkinParts::Take() {
    for (ds::ModelPart& part : parts) ShapeKit::Finish(*part.mesh);
    return std::move(parts);
}

}  // namespace game
