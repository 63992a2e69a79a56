/*
 * Builds low-detail vehicles, a phone case, a T-shirt and sneakers from boxes, wheels and extruded
 * outlines, and turns them into scene objects. BuildCanvasModel picks the shape's function, which
 * fills one MeshBuilder per material through ModelAssembly. Finish then builds them all against
 * one x and z footprint, so their UVs share a frame. CreateCanvasModelObject gives each piece its
 * own render part and merges them all into one collider. Vehicles point towards -z, and so do the
 * toes of the shoes.
 */
#include "game/Game/Models/CanvasModels.h"

#include <cmath>
#include <deque>
#include <numbers>
#include <optional>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/ModelRenderer.h"
#include "game/Game/Models/MeshBuilder.h"

namespace game {

namespace {

constexpr glm::vec4 kTyre{0.12f, 0.12f, 0.13f, 1.0f};
constexpr glm::vec4 kGlass{0.55f, 0.75f, 0.85f, 1.0f};
constexpr glm::vec4 kWhite{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec4 kRubber{0.9f, 0.9f, 0.88f, 1.0f};

// The pieces of one model, each with its own builder; the UV footprint is shared.
class ModelAssembly {
public:
    explicit ModelAssembly(std::string name) { model.name = std::move(name); }
    // Starts a new piece on each call, even when the name repeats, so callers hold on to the
    // reference and add all shapes of a material through it.
    MeshBuilder& Piece(const std::string& material, glm::vec4 color) {
        builders.push_back({material, color, {}});
        return builders.back().builder;
    }
    // Leaves out builders that got no shapes and keeps the rest in the order of the Piece calls.
    // The model is moved out, so an assembly can be finished only once.
    CanvasModel Finish(glm::vec2 min, glm::vec2 max) {
        for (auto& b : builders) {
            if (!b.builder.Empty())
                model.pieces.push_back({b.material, b.color, b.builder.Build(min, max)});
        }
        return std::move(model);
    }

private:
    struct Entry {
        std::string material;
        glm::vec4 color;
        MeshBuilder builder;
    };
    CanvasModel model;
    std::deque<Entry> builders;  // pieces hand out references that must stay put
};

// Car proportions: body length and height, cabin placement along the body, cabin length and
// narrowing, wheel size.
struct CarShape {
    float length = 4.0f;
    float width = 1.8f;
    float bodyHeight = 0.6f;
    float clearance = 0.3f;
    float cabinOffset = 0.2f;  // +: towards the back
    float cabinLength = 2.0f;
    float cabinHeight = 0.6f;
    glm::vec2 cabinTop{0.85f, 0.7f};
    float wheelRadius = 0.34f;
    bool pickupBed = false;
};

void AddCar(ModelAssembly& m, const CarShape& c) {
    // The body rests on the clearance: by default it spans y from 0.3 to 0.9 with its centre at
    // 0.6.
    const float bodyY = c.clearance + c.bodyHeight * 0.5f;
    const float top = c.clearance + c.bodyHeight;
    MeshBuilder& paint = m.Piece("Paint", kWhite);
    paint.Box({0, bodyY, 0}, {c.width, c.bodyHeight, c.length});
    // A lower bonnet at the front so the silhouette reads as a car.
    paint.Box({0, top + 0.06f, -c.length * 0.5f + 0.45f}, {c.width * 0.92f, 0.12f, 0.8f});
    if (c.pickupBed) {
        // Bed walls behind the cabin.
        const float bedZ = c.cabinOffset + c.cabinLength * 0.5f;
        // The bed fills what is left behind the cabin, so the cabin must end before the body does.
        // For Car_3 the cabin ends at 0.15 and the body at 2.2, which gives walls 2.05 long
        // centred at z = 1.175.
        const float bedLength = c.length * 0.5f - bedZ;
        const float z = bedZ + bedLength * 0.5f;
        paint.Box({-c.width * 0.5f + 0.06f, top + 0.2f, z}, {0.12f, 0.4f, bedLength});
        paint.Box({c.width * 0.5f - 0.06f, top + 0.2f, z}, {0.12f, 0.4f, bedLength});
        paint.Box({0, top + 0.2f, c.length * 0.5f - 0.06f}, {c.width, 0.4f, 0.12f});
    }
    paint.Box({0, top + c.cabinHeight * 0.5f, c.cabinOffset},
              {c.width * 0.94f, c.cabinHeight, c.cabinLength}, 0.0f, c.cabinTop);
    MeshBuilder& glass = m.Piece("Glass", kGlass);
    // At its base the glass is a little wider than the cabin, 0.96 against 0.94 of the body's
    // width, so it shows at the sides instead of being hidden inside the paint.
    glass.Box({0, top + c.cabinHeight * 0.45f, c.cabinOffset},
              {c.width * 0.96f, c.cabinHeight * 0.5f, c.cabinLength * 0.9f}, 0.0f, {0.9f, 0.8f});
    MeshBuilder& tyres = m.Piece("Tyre", kTyre);
    const float wx = c.width * 0.5f - 0.12f;
    // Keeps the tyre's outer edge 0.35 from the end of the body: by default 2 - 0.34 - 0.35 =
    // 1.31.
    const float wz = c.length * 0.5f - c.wheelRadius - 0.35f;
    // A wheel's centre is one radius up, so the tyres touch y = 0 whatever the clearance is.
    for (const float x : {-wx, wx})
        for (const float z : {-wz, wz}) tyres.Wheel({x, c.wheelRadius, z}, c.wheelRadius, 0.3f);
}

CanvasModel Car(const char* name, const CarShape& shape) {
    ModelAssembly m(name);
    AddCar(m, shape);
    // The footprint is the body seen from above, centred on the origin: x from -0.9 to 0.9 and z
    // from -2 to 2 for the default shape.
    return m.Finish({-shape.width * 0.5f, -shape.length * 0.5f},
                    {shape.width * 0.5f, shape.length * 0.5f});
}

CanvasModel Bus() {
    ModelAssembly m("Bus");
    const float length = 5.0f, width = 1.5f, height = 1.7f;
    MeshBuilder& paint = m.Piece("Paint", kWhite);
    paint.Box({0, 0.3f + height * 0.5f, 0}, {width, height, length}, 0.0f, {0.97f, 0.99f});
    MeshBuilder& glass = m.Piece("Glass", kGlass);
    // A window band down both sides and a windscreen at the front.
    glass.Box({0, 0.3f + height * 0.68f, 0.1f}, {width + 0.04f, height * 0.3f, length * 0.86f});
    // Centred on the front plane, so half of its 0.06 depth stands out from the paint and stays
    // visible. The side band does the same with 0.02 on each side.
    glass.Box({0, 0.3f + height * 0.6f, -length * 0.5f}, {width * 0.9f, height * 0.45f, 0.06f});
    MeshBuilder& tyres = m.Piece("Tyre", kTyre);
    for (const float x : {-width * 0.5f + 0.1f, width * 0.5f - 0.1f})
        for (const float z : {-length * 0.32f, length * 0.3f})
            tyres.Wheel({x, 0.32f, z}, 0.32f, 0.28f);
    return m.Finish({-width * 0.5f, -length * 0.5f}, {width * 0.5f, length * 0.5f});
}

// The defaults of CarShape are the sedan, so changing one also changes the taxi, the police car
// and each other car that does not override it.
CarShape Sedan() {
    return {};
}

CanvasModel Taxi() {
    ModelAssembly m("Taxi");
    const CarShape c = Sedan();
    // AddCar is used here instead of Car because the sign has to be added before Finish.
    AddCar(m, c);
    // The roof is at 0.3 + 0.6 + 0.6 = 1.5. The sign is 0.2 tall and centred 0.1 above that, so it
    // stands on the roof.
    const float roof = c.clearance + c.bodyHeight + c.cabinHeight;
    m.Piece("Sign", {0.98f, 0.85f, 0.2f, 1.0f})
        .Box({0, roof + 0.1f, c.cabinOffset}, {0.7f, 0.2f, 0.3f}, 0.0f, {0.9f, 0.8f});
    return m.Finish({-c.width * 0.5f, -c.length * 0.5f}, {c.width * 0.5f, c.length * 0.5f});
}

CanvasModel PoliceCar() {
    ModelAssembly m("PoliceCar");
    const CarShape c = Sedan();
    AddCar(m, c);
    const float roof = c.clearance + c.bodyHeight + c.cabinHeight;
    // The lights mirror each other, from 0.03 to 0.53 on either side, with a gap of 0.06 between
    // them.
    m.Piece("LightRed", {0.9f, 0.1f, 0.1f, 1.0f})
        .Box({-0.28f, roof + 0.08f, c.cabinOffset}, {0.5f, 0.16f, 0.25f});
    m.Piece("LightBlue", {0.1f, 0.3f, 0.95f, 1.0f})
        .Box({0.28f, roof + 0.08f, c.cabinOffset}, {0.5f, 0.16f, 0.25f});
    return m.Finish({-c.width * 0.5f, -c.length * 0.5f}, {c.width * 0.5f, c.length * 0.5f});
}

// Walks the four corners by rising angle, a quarter turn each, with cornerSteps + 1 points per
// corner, 24 by default. The straight sides come from joining one corner's last point to the next
// one's first. The radius must not exceed half the shorter side, and cornerSteps must be at least
// 1 because it is a divisor.
std::vector<glm::vec2> RoundedRect(float w, float d, float r, int cornerSteps = 5) {
    std::vector<glm::vec2> out;
    const float pi = std::numbers::pi_v<float>;
    const glm::vec2 centres[4] = {{w * 0.5f - r, d * 0.5f - r},
                                  {-w * 0.5f + r, d * 0.5f - r},
                                  {-w * 0.5f + r, -d * 0.5f + r},
                                  {w * 0.5f - r, -d * 0.5f + r}};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= cornerSteps; ++i) {
            const float a =
                pi * 0.5f *
                (static_cast<float>(k) + static_cast<float>(i) / static_cast<float>(cornerSteps));
            out.push_back(centres[k] + glm::vec2(std::cos(a), std::sin(a)) * r);
        }
    }
    return out;
}

CanvasModel PhoneCase() {
    ModelAssembly m("PhoneCase");
    const float w = 1.9f, d = 3.9f;
    m.Piece("Paint", kWhite).Extrude(RoundedRect(w, d, 0.3f), 0.0f, 0.22f);
    // The camera cut-out's raised frame at the top left corner.
    m.Piece("Camera", {0.15f, 0.15f, 0.17f, 1.0f})
        .Extrude(RoundedRect(0.75f, 0.75f, 0.16f, 3), 0.22f, 0.3f);
    CanvasModel model = m.Finish({-w * 0.5f, -d * 0.5f}, {w * 0.5f, d * 0.5f});
    // The last piece is the camera only because its Piece call comes last; one added after it
    // would be moved instead. The shift puts the frame at x from -0.795 to -0.045 and z from 0.975
    // to 1.725, inside the case's outline.
    for (glm::vec3& p : model.pieces.back().mesh->positions) p += glm::vec3(-0.42f, 0, 1.35f);
    return model;
}

CanvasModel Tshirt() {
    ModelAssembly m("Tshirt");
    MeshBuilder& paint = m.Piece("Paint", kWhite);
    // The cloth's thickness. The painted boxes are centred at half of it and so lie on y = 0, and
    // the collar starts at its top.
    const float t = 0.14f;
    // Torso, shoulders, sleeves angled out, and a collar band.
    paint.Box({0, t * 0.5f, 0.2f}, {2.0f, t, 2.6f});
    paint.Box({0, t * 0.5f, -1.2f}, {1.7f, t, 0.6f}, 0.0f, {1.0f, 1.0f});
    // The sleeves use opposite x positions and opposite angles, so change both lines together to
    // keep the shirt symmetrical.
    paint.Box({-1.15f, t * 0.5f, -1.0f}, {0.9f, t, 0.75f}, 35.0f);
    paint.Box({1.15f, t * 0.5f, -1.0f}, {0.9f, t, 0.75f}, -35.0f);
    m.Piece("Collar", {0.85f, 0.85f, 0.85f, 1.0f})
        .Box({0, t + 0.02f, -1.45f}, {0.7f, 0.04f, 0.14f});
    // This footprint is written by hand: its far edge of 1.5 is the torso's hem, 0.2 + 1.3. Adjust
    // it when a box grows beyond it.
    return m.Finish({-1.8f, -1.6f}, {1.8f, 1.5f});
}

// Sixteen points around an oval with a half length of 1.5; x moves the outline sideways, so the
// same function serves both shoes.
std::vector<glm::vec2> ShoeOutline(float x) {
    std::vector<glm::vec2> out;
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < 16; ++i) {
        const float a = 2.0f * pi * static_cast<float>(i) / 16.0f;
        // Wider at the toe (−z) than at the heel.
        const float widen = std::sin(a) < 0.0f ? 0.5f : 0.4f;
        out.push_back({x + std::cos(a) * widen, std::sin(a) * 1.5f});
    }
    return out;
}

CanvasModel Sneakers() {
    ModelAssembly m("Sneakers");
    // Both shoes go into the same three builders, so the pair stays at three pieces however many
    // boxes a shoe has.
    MeshBuilder& soles = m.Piece("Sole", kRubber);
    MeshBuilder& paint = m.Piece("Paint", kWhite);
    MeshBuilder& laces = m.Piece("Laces", {0.95f, 0.95f, 0.95f, 1.0f});
    for (const float x : {-0.65f, 0.65f}) {
        soles.Extrude(ShoeOutline(x), 0.0f, 0.16f);
        // The upper: low over the toe, rising to a collar at the heel.
        paint.Box({x, 0.3f, -0.55f}, {0.8f, 0.28f, 1.2f}, 0.0f, {0.8f, 0.85f});
        paint.Box({x, 0.45f, 0.55f}, {0.76f, 0.58f, 1.1f}, 0.0f, {0.85f, 0.8f});
        laces.Box({x, 0.47f, -0.25f}, {0.3f, 0.06f, 0.7f});
    }
    // The soles reach 0.65 + 0.5 = 1.15 in x and 1.5 in z, so the footprint leaves a margin of
    // 0.05.
    return m.Finish({-1.2f, -1.55f}, {1.2f, 1.55f});
}

}  // namespace

// Joins all pieces into one triangle list and drops the split by material. Whatever the three
// vectors held before is cleared.
void CanvasModel::Merged(std::vector<glm::vec3>& positions, std::vector<glm::vec2>& uvs,
                         std::vector<std::uint32_t>& indices) const {
    positions.clear();
    uvs.clear();
    indices.clear();
    for (const CanvasModelPiece& piece : pieces) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), piece.mesh->positions.begin(),
                         piece.mesh->positions.end());
        uvs.insert(uvs.end(), piece.mesh->uvs.begin(), piece.mesh->uvs.end());
        // Each piece counts its vertices from 0, so its indices move up by the vertices already
        // added: after a first piece of 24, index 0 becomes 24.
        for (std::uint32_t i : piece.mesh->indices) indices.push_back(base + i);
    }
}

// A shape without a case here gives a model with no pieces, which CreateCanvasModelObject answers
// with null.
CanvasModel BuildCanvasModel(CanvasShape shape) {
    switch (shape) {
        case CanvasShape::Car_1:
            return Car("Car_1", Sedan());
        case CanvasShape::Car_2: {
            CarShape hatch;
            hatch.length = 3.4f;
            // The cabin ends at 0.45 + 1.1 = 1.55 with the body ending at 1.7, which leaves a tail
            // of 0.15 against the sedan's 0.8.
            hatch.cabinOffset = 0.45f;
            hatch.cabinLength = 2.2f;
            hatch.cabinHeight = 0.7f;
            hatch.cabinTop = {0.88f, 0.8f};
            return Car("Car_2", hatch);
        }
        case CanvasShape::Car_3: {
            CarShape pickup;
            pickup.length = 4.4f;
            pickup.clearance = 0.45f;
            // The negative offset moves the cabin forward, which makes the room for the bed.
            pickup.cabinOffset = -0.55f;
            pickup.cabinLength = 1.4f;
            pickup.wheelRadius = 0.42f;
            pickup.pickupBed = true;
            return Car("Car_3", pickup);
        }
        case CanvasShape::Car_4: {
            CarShape sports;
            // With the clearance and cabin height below, the roof comes to 0.45 + 0.22 + 0.42 =
            // 1.09, against 1.5 for the sedan.
            sports.bodyHeight = 0.45f;
            sports.clearance = 0.22f;
            sports.width = 1.9f;
            sports.cabinOffset = 0.35f;
            sports.cabinLength = 1.5f;
            sports.cabinHeight = 0.42f;
            sports.cabinTop = {0.8f, 0.55f};
            sports.wheelRadius = 0.3f;
            return Car("Car_4", sports);
        }
        case CanvasShape::Bus:
            return Bus();
        case CanvasShape::Taxi:
            return Taxi();
        case CanvasShape::PoliceCar:
            return PoliceCar();
        case CanvasShape::PhoneCase:
            return PhoneCase();
        case CanvasShape::Tshirt:
            return Tshirt();
        case CanvasShape::Sneakers:
            return Sneakers();
        default:
            return {};
    }
}

// Callers must handle null, which means the shape has no model; no object is created in that case.
ds::GameObject* CreateCanvasModelObject(CanvasShape shape, ds::GameObject* parent) {
    CanvasModel model = BuildCanvasModel(shape);
    if (model.pieces.empty())
        return nullptr;
    // The collider takes its triangles when the object wakes, after they are filled in.
    std::optional<ds::Engine::ConstructionScope> scope;
    // Without an engine the object is built with no scope. The optional is declared outside this
    // branch so that the scope lasts until the collider is filled at the end of the function.
    if (ds::Engine::Exists())
        scope.emplace(ds::Engine::Instance());
    ds::GameObject& o = ds::GameObject::Create(model.name, parent);
    auto& renderer = o.AddComponent<ds::ModelRenderer>();
    for (CanvasModelPiece& piece : model.pieces) {
        auto material = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
        material->SetColor(piece.color);
        // The mesh pointer is copied, not moved, because Merged still reads the meshes below.
        renderer.parts.push_back({piece.materialName, piece.mesh, std::move(material)});
    }
    auto& collider = o.AddComponent<ds::MeshCollider>();
    // The collider covers all pieces, glass and tyres included, not just the paint.
    model.Merged(collider.positions, collider.uvs, collider.indices);
    return &o;
}

}  // namespace game
