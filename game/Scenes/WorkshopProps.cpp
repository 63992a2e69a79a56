/*
 * Builds the workshop room from boxes, quads and revolved shapes, and offers the same building
 * blocks as static functions. Build places floor, wall and furniture under one object and then
 * merges them into static batches, so pieces must be in place before that last step. Piece adds a
 * single mesh with its material, while AddParts groups a SkinParts collection before giving it
 * renderers. Unit meshes are kept in the renderer's cache through Shared and sized by the scale of
 * the piece. The wall stands at z 2.2 and the room lies towards smaller z.
 */
#include "game/Scenes/WorkshopProps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Image.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/StaticBatch.h"
#include "engine/Render/Texture.h"
#include "game/Game/Looks/ShapeKit.h"
#include "game/Game/Looks/SkinParts.h"
#include "game/Scenes/PropPieces.h"
#include "game/Scenes/SceneArt.h"

namespace game {

namespace {

using glm::vec3;
using glm::vec4;
using K = ShapeKit;

// A light wooden board with a grid of dark holes, tiled over the pegboard.
ds::Image PegboardPicture() {
    ds::Image image;
    image.width = image.height = 64;
    image.pixels.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Distance from the tile's centre; 31.5 is midway between pixels 0 and 63, so the hole
            // keeps the same margin on opposite sides when the tile repeats.
            const float d = std::hypot(x - 31.5f, y - 31.5f);
            // Fully dark within 5 pixels, fading to wood by 6: a distance of 5.4 mixes in 0.6 of
            // the hole colour.
            const float hole = std::clamp(6.0f - d, 0.0f, 1.0f);
            // The inner sine bends the grain lines along x; the result varies the wood's
            // brightness by at most 4 percent either way.
            const float grain = 0.04f * std::sin(y * 0.7f + std::sin(x * 0.15f) * 2.0f);
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * 64 + x) * 4];
            const vec3 wood = vec3(0.93f, 0.80f, 0.62f) * (1.0f + grain);
            const vec3 c = glm::mix(wood, vec3(0.45f, 0.33f, 0.24f), hole);
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            p[3] = 255;
        }
    }
    return image;
}

// White in the middle fading to clear at the rim: the blob shadow's alpha.
ds::Image BlobPicture() {
    ds::Image image;
    image.width = image.height = 64;
    image.pixels.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Dividing by 32 puts the clear rim at the tile's edge, so the corners, up to 1.39
            // away, clamp to zero.
            const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * 64 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // A smoothstep flattens the fade at both ends: a = 0.25 gives 0.156, stored as 39, and
            // a = 0.5 stays 0.5, stored as 127.
            p[3] = static_cast<std::uint8_t>(a * a * (3.0f - 2.0f * a) * 255);
        }
    }
    return image;
}

// A mesh made once per graphics context (GPU buffers belong to one), or made afresh without
// one.
std::shared_ptr<ds::Mesh> Shared(const std::string& key,
                                 const std::function<std::unique_ptr<ds::Mesh>()>& make) {
    // Without a renderer there is no cache, so two calls then return different meshes; don't rely
    // on pointer equality there.
    if (!SceneArt::HasGraphics())
        return std::shared_ptr<ds::Mesh>(make());
    return ds::RenderSystem::Current()->renderer().Cache().Get<ds::Mesh>(
        "mesh:prep:" + key, [&] { return std::shared_ptr<ds::Mesh>(make()); });
}

std::shared_ptr<ds::Mesh> FlatQuad() {
    return Shared("quad", [] { return ds::Mesh::Quad(1.0f, 1.0f); });
}

std::unique_ptr<ds::Mesh> Made(const std::function<void(ds::Mesh&)>& build) {
    auto mesh = std::make_unique<ds::Mesh>();
    build(*mesh);
    K::Finish(*mesh);
    return mesh;
}

void Window(ds::GameObject& root) {
    ds::GameObject& window = ds::GameObject::Create("Window", &root);
    window.transform().SetLocalPosition({-2.1f, 2.55f, 2.18f});
    auto sky = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    sky->SetColor({0.72f, 0.88f, 0.98f, 1.0f});
    // At 0.01 behind the window's origin the sky lands at z 2.19, just in front of the wall at
    // 2.2, which keeps the two from fighting over depth.
    WorkshopProps::Piece(window, "Sky", FlatQuad(), sky, {0, 0, 0.01f}, {1.3f, 1.5f, 1});
    auto cloud = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    cloud->SetColor({0.97f, 0.99f, 1.0f, 1.0f});
    const auto puff = Shared("puff", [] { return ds::Mesh::Sphere(0.5f, 16, 8); });
    // Flattened spheres: with radius 0.5 and a depth scale of 0.01, each spans z 0 to 0.01, so it
    // reaches the sky without poking through.
    for (vec3 c : {vec3(-0.25f, 0.35f, 0), vec3(-0.05f, 0.42f, 0), vec3(0.14f, 0.34f, 0)})
        WorkshopProps::Piece(window, "Cloud", puff, cloud, c + vec3(0, 0, 0.005f),
                             {0.32f, 0.2f, 0.01f});
    const auto frame = WorkshopProps::Lit({0.99f, 0.98f, 0.96f, 1});
    const auto box = WorkshopProps::Cube();
    WorkshopProps::Piece(window, "Top", box, frame, {0, 0.78f, 0}, {1.46f, 0.08f, 0.08f});
    WorkshopProps::Piece(window, "Bottom", box, frame, {0, -0.78f, -0.04f}, {1.56f, 0.1f, 0.18f});
    // The side bars' inner edges, at 0.69 - 0.04 = 0.65, meet the edges of the 1.3 wide sky.
    WorkshopProps::Piece(window, "Left", box, frame, {-0.69f, 0, 0}, {0.08f, 1.5f, 0.08f});
    WorkshopProps::Piece(window, "Right", box, frame, {0.69f, 0, 0}, {0.08f, 1.5f, 0.08f});
    WorkshopProps::Piece(window, "Mullion", box, frame, {0, 0, 0}, {0.05f, 1.5f, 0.05f});
    WorkshopProps::Piece(window, "Transom", box, frame, {0, 0.05f, 0}, {1.4f, 0.05f, 0.05f});
    // A little potted plant on the sill.
    ds::GameObject& plant = ds::GameObject::Create("Plant", &window);
    // The sill is 0.1 thick around y -0.78, so its top is at -0.73, where the pot's base at height
    // 0 stands.
    plant.transform().SetLocalPosition({0.4f, -0.73f, -0.08f});
    SkinParts parts;
    K::Revolve(
        parts.Part("Pot", {0.93f, 0.52f, 0.40f}),
        {{0.0f, 0.0f}, {0.07f, 0.0f}, {0.09f, 0.14f}, {0.1f, 0.14f}, {0.1f, 0.17f}, {0.0f, 0.17f}},
        10);
    ds::Mesh& leaves = parts.Part("Leaves", {0.38f, 0.72f, 0.42f});
    K::Ball(leaves, 0.11f, 8, K::At({0, 0.26f, 0}));
    K::Ball(leaves, 0.08f, 8, K::At({-0.08f, 0.33f, 0.01f}));
    K::Ball(leaves, 0.08f, 8, K::At({0.08f, 0.31f, -0.01f}));
    WorkshopProps::AddParts(plant, parts);
}

void Pegboard(ds::GameObject& root) {
    ds::GameObject& board = ds::GameObject::Create("Pegboard", &root);
    board.transform().SetLocalPosition({0.55f, 2.6f, 2.16f});
    auto material = WorkshopProps::Lit({1, 1, 1, 1});
    if (auto texture = SceneArt::UploadOnce("prep:pegboard", &PegboardPicture)) {
        texture->SetWrap(ds::TextureWrap::Repeat);
        material->SetMainTexture(texture.get());
        // 14 by 8 tiles over 2.2 by 1.25 make cells of about 0.157 by 0.156, nearly square, so the
        // holes look round. Change these together with the board's size.
        material->SetTextureScale("_MainTex", {14.0f, 8.0f});
    }
    WorkshopProps::Piece(board, "Board", WorkshopProps::Cube(), material, {0, 0, 0},
                         {2.2f, 1.25f, 0.04f});
    // Tools on the board: a hammer, a wrench, brushes and a saw.
    SkinParts tools;
    // These references are used after later Part calls, so SkinParts has to keep its meshes in
    // place as parts are added.
    ds::Mesh& wood = tools.Part("Wood", {0.72f, 0.50f, 0.32f});
    ds::Mesh& red = tools.Part("Red", {0.93f, 0.36f, 0.36f});
    ds::Mesh& yellow = tools.Part("Yellow", {0.99f, 0.78f, 0.30f});
    ds::Mesh& blue = tools.Part("Blue", {0.36f, 0.58f, 0.92f});
    // Steel last: the merged mesh draws it over the handles where the wrench's head meets its
    // handle face to face.
    ds::Mesh& steel = tools.Part("Steel", {0.70f, 0.73f, 0.78f});
    K::Box(wood, {0.025f, 0.22f, 0.02f}, K::At({-0.8f, -0.05f, -0.05f}));
    K::Box(steel, {0.11f, 0.04f, 0.035f}, K::At({-0.8f, 0.2f, -0.05f}));
    K::Box(red, {0.02f, 0.2f, 0.015f}, K::At({-0.45f, 0.0f, -0.05f}, vec3(1), {0, 0, 8}));
    K::Box(steel, {0.06f, 0.035f, 0.015f}, K::At({-0.42f, 0.21f, -0.05f}, vec3(1), {0, 0, 8}));
    const vec3 brushes[3] = {{-0.08f, 0, 0}, {0.08f, 0, 0}, {0.24f, 0, 0}};
    ds::Mesh* handles[3] = {&yellow, &blue, &red};
    for (int i = 0; i < 3; ++i) {
        K::Box(*handles[i], {0.018f, 0.14f, 0.018f}, K::At(brushes[i] + vec3(0, 0.12f, -0.05f)));
        K::Box(steel, {0.03f, 0.035f, 0.02f}, K::At(brushes[i] + vec3(0, -0.04f, -0.05f)));
        K::Box(wood, {0.035f, 0.06f, 0.016f}, K::At(brushes[i] + vec3(0, -0.12f, -0.05f)));
    }
    K::Box(steel, {0.22f, 0.09f, 0.008f}, K::At({0.7f, 0.12f, -0.04f}, vec3(1), {0, 0, -6}));
    K::Box(yellow, {0.05f, 0.06f, 0.02f}, K::At({0.95f, 0.15f, -0.05f}, vec3(1), {0, 0, -6}));
    K::Box(blue, {0.3f, 0.03f, 0.03f}, K::At({0.45f, -0.42f, -0.06f}));
    WorkshopProps::AddParts(board, tools);
}

void Shelf(ds::GameObject& root) {
    ds::GameObject& shelf = ds::GameObject::Create("Shelf", &root);
    shelf.transform().SetLocalPosition({-1.9f, 1.55f, 2.0f});
    const auto wood = WorkshopProps::Lit({0.80f, 0.58f, 0.40f, 1});
    WorkshopProps::Piece(shelf, "Plank", WorkshopProps::Cube(), wood, {0, 0, 0},
                         {1.5f, 0.05f, 0.36f});
    const vec3 labels[4] = {
        {0.98f, 0.47f, 0.45f}, {0.99f, 0.78f, 0.30f}, {0.40f, 0.66f, 0.98f}, {0.70f, 0.56f, 0.96f}};
    for (int i = 0; i < 4; ++i) {
        ds::GameObject& tin = ds::GameObject::Create("Tin", &shelf);
        // The tin's base is at -0.30 and the scale of 0.5 makes that -0.15, so it rests on the
        // plank's top at 0.025. The 0.36 step leaves 0.04 between lids that are 0.32 across after
        // scaling.
        tin.transform().SetLocalPosition({-0.54f + i * 0.36f, 0.025f + 0.15f, -0.02f});
        tin.transform().SetLocalScale(vec3(0.5f));
        tin.transform().SetLocalEulerAngles({0, i * 40.0f, 0});
        SkinParts parts;
        WorkshopProps::Tin(parts, labels[i], true);
        WorkshopProps::AddParts(tin, parts);
    }
}

void Table(ds::GameObject& root) {
    ds::GameObject& table = ds::GameObject::Create("Table", &root);
    const auto top = WorkshopProps::Lit({0.86f, 0.64f, 0.45f, 1});
    const auto legs = WorkshopProps::Lit({0.70f, 0.50f, 0.34f, 1});
    const float t = WorkshopProps::kTableTop;
    // The slab is 0.1 thick, so its upper face is exactly at t and its underside at t - 0.1, where
    // the apron and legs end.
    WorkshopProps::Piece(table, "Top", WorkshopProps::Cube(), top, {0, t - 0.05f, 0.35f},
                         {3.4f, 0.1f, 1.7f});
    WorkshopProps::Piece(table, "Apron", WorkshopProps::Cube(), legs, {0, t - 0.16f, 0.35f},
                         {3.2f, 0.12f, 1.55f});
    for (float x : {-1.5f, 1.5f})
        for (float z : {-0.35f, 1.05f})
            WorkshopProps::Piece(table, "Leg", WorkshopProps::Cube(), legs, {x, (t - 0.1f) / 2, z},
                                 {0.12f, t - 0.1f, 0.12f});
    // A rag and a couple of brushes lying about.
    SkinParts clutter;
    K::Box(clutter.Part("Rag", {0.62f, 0.80f, 0.95f}), {0.2f, 0.012f, 0.14f},
           K::At({1.05f, t + 0.012f, 0.1f}, vec3(1), {0, 24, 0}));
    K::Box(clutter.Part("Handle", {0.99f, 0.78f, 0.30f}), {0.16f, 0.018f, 0.018f},
           K::At({-1.0f, t + 0.02f, -0.1f}, vec3(1), {0, -18, 0}));
    K::Box(clutter.Part("Bristles", {0.45f, 0.33f, 0.24f}), {0.05f, 0.02f, 0.03f},
           K::At({-0.8f, t + 0.02f, -0.17f}, vec3(1), {0, -18, 0}));
    WorkshopProps::AddParts(table, clutter);
}

}  // namespace

void WorkshopProps::Build(ds::GameObject& root) {
    ds::GameObject& room = ds::GameObject::Create("Workshop", &root);
    Piece(room, "Floor", std::shared_ptr<ds::Mesh>(ds::Mesh::Plane(12.0f, 10.0f, 1)),
          Lit({0.90f, 0.74f, 0.58f, 1}), {0, 0, 0});
    Piece(room, "Wall", FlatQuad(), Lit({0.80f, 0.93f, 0.88f, 1}), {0, 3.0f, 2.2f},
          {12.0f, 6.0f, 1});
    // The skirting is 0.06 deep around z 2.17, so its back just meets the wall.
    Piece(room, "Skirting", Cube(), Lit({0.98f, 0.97f, 0.94f, 1}), {0, 0.08f, 2.17f},
          {12.0f, 0.16f, 0.06f});
    Window(room);
    Pegboard(room);
    Shelf(room);
    Table(room);
    // Nothing in the room moves: it draws as one mesh per look. The tins on the shelf are
    // the room's densest pieces and stand off to the side, out of most views: each merges on
    // its own, so the renderer leaves it out whole when it is off screen.
    std::vector<ds::GameObject*> apart;
    // Finds the shelf and its tins by the names Shelf gave them: renaming the shelf would make
    // this lookup fail, and renaming the tins would merge them with the room.
    for (ds::GameObject* o : room.FindChild("Shelf")->children())
        if (o->name() == "Tin")
            apart.push_back(o);
    ds::StaticBatch::Merge(room, apart);
}

ds::GameObject& WorkshopProps::Piece(ds::GameObject& parent, const std::string& name,
                                     std::shared_ptr<ds::Mesh> mesh,
                                     std::shared_ptr<ds::Material> material, vec3 position,
                                     vec3 scale, vec3 angles) {
    return PropPieces::Piece(&parent, name, std::move(mesh), std::move(material), position, scale,
                             angles);
}

void WorkshopProps::AddParts(ds::GameObject& parent, SkinParts& parts) {
    // The opaque parts move together and differ only in colour: one mesh draws them.
    std::vector<ds::StaticBatch::Item> items;
    std::vector<std::string> names;
    for (ds::ModelPart& part : parts.Take()) {
        items.push_back({std::move(part.mesh), std::move(part.material)});
        names.push_back(std::move(part.materialName));
    }
    // Grouping may replace several meshes by a new one; a part that was not merged keeps its mesh
    // pointer, and that is how the loop below recognises it.
    const std::vector<ds::StaticBatch::Item> grouped = ds::StaticBatch::Group(items);
    for (const ds::StaticBatch::Item& item : grouped) {
        // A part left alone keeps its material's name; a merged mesh is named "Parts".
        std::string name = "Parts";
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].mesh == item.mesh)
                name = names[i];
        ds::GameObject& o = ds::GameObject::Create(name, &parent);
        auto& r = o.AddComponent<ds::MeshRenderer>();
        r.mesh = item.mesh;
        r.material = item.material;
    }
}

std::shared_ptr<ds::Material> WorkshopProps::Lit(vec4 colour) {
    return PropPieces::Lit(colour);
}

std::shared_ptr<ds::Mesh> WorkshopProps::Cube() {
    return Shared("cube", [] { return ds::Mesh::Cube(1.0f); });
}

std::shared_ptr<ds::Mesh> WorkshopProps::Cylinder() {
    // Unit radius and height, standing on its base.
    return Shared("cylinder", [] {
        return Made([](ds::Mesh& m) {
            // Points are radius and height: out from the axis along the base, up the side and back
            // to the axis, which closes both ends.
            K::Revolve(m, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}, 24);
        });
    });
}

// Builds the tin around the origin, from -0.30 up to a rim at 0.30, so a caller has to raise it by
// 0.30 times its scale to stand it on a surface.
void WorkshopProps::Tin(SkinParts& parts, vec3 label, bool closed) {
    K::Revolve(parts.Part("Body", {0.96f, 0.95f, 0.93f}),
               {{0.0f, -0.30f},
                {0.29f, -0.30f},
                {0.30f, -0.29f},
                {0.30f, 0.26f},
                {0.315f, 0.27f},
                {0.315f, 0.295f},
                {0.29f, 0.30f}},
               24);
    // A closed tin's lid hides its inside.
    if (!closed) {
        // The inside profile runs from the rim down to the floor, the reverse of the body's
        // direction, so that its surface faces the axis.
        K::Revolve(parts.Part("Inside", {0.80f, 0.80f, 0.82f}),
                   {{0.29f, 0.30f}, {0.285f, -0.27f}, {0.0f, -0.27f}}, 24);
    }
    // The bands step outwards to avoid sharing a surface with what they cover: the body's wall is
    // at radius 0.30, the label's at 0.306 and the stripe's at 0.309. The label's inner edge at
    // 0.298 is sunk into the wall so no gap shows.
    K::Revolve(parts.Part("Label", label),
               {{0.298f, -0.2f}, {0.306f, -0.2f}, {0.306f, 0.14f}, {0.298f, 0.14f}}, 24);
    // A stripe of white under the label, the way tins are printed.
    K::Revolve(parts.Part("Stripe", {0.99f, 0.97f, 0.90f}),
               {{0.3065f, 0.06f}, {0.309f, 0.06f}, {0.309f, 0.09f}, {0.3065f, 0.09f}}, 24);
    if (closed) {
        K::Revolve(parts.Part("Lid", {0.80f, 0.82f, 0.86f}),
                   {{0.31f, 0.29f}, {0.32f, 0.31f}, {0.26f, 0.315f}, {0.0f, 0.315f}}, 24);
    }
}

ds::GameObject& WorkshopProps::BlobShadow(ds::GameObject& parent, const std::string& name,
                                          vec3 position, float diameter, float alpha) {
    // Made afresh on each call because alpha goes into the material's colour, while the picture is
    // kept in the cache.
    auto material = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    material->SetColor({0.30f, 0.20f, 0.14f, alpha});
    material->blend = ds::BlendMode::Alpha;
    material->renderQueue = 3000;
    // With culling off, the quad shows whichever of its faces the turn below leaves on top.
    material->cull = ds::CullMode::Off;
    material->depthTest = true;
    if (auto texture = SceneArt::UploadOnce("prep:blob", &BlobPicture))
        material->SetMainTexture(texture.get());
    // The quarter turn about x lays the upright quad flat; since it is one unit wide, the scale is
    // the diameter itself.
    return Piece(parent, name, FlatQuad(), material, position, {diameter, diameter, 1},
                 {90.0f, 0.0f, 0.0f});
}

}  // namespace game
