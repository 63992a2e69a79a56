/*
 * Assembles four complete figures from code-built solids. Each figure paints its materials, calls
 * Frame for the animator, pose and head, then gathers legs, clothes and neck as slots of one
 * "Body" part, and finally hangs the arms. The CharacterPose is filled in along the way: Frame
 * sets its head, the figure its body and Arms both arms. Meshes are shared through string keys,
 * while materials are made for each figure, so a key must stand for exactly one shape. Heights are
 * measured from the root, with the soles at about zero and the face towards -z.
 */
#include "game/CharacterGenerator/CharacterModels.h"

#include <functional>
#include <vector>

#include "engine/Core/ColorVec.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "engine/UI/Animator.h"
#include "game/CharacterGenerator/BlendShapes.h"
#include "game/CharacterGenerator/CharacterFace.h"
#include "game/CharacterGenerator/CharacterPose.h"
#include "game/CharacterGenerator/FigureBuilder.h"

namespace game {

namespace {

using ds::Color;
using glm::vec3;
using MaterialPtr = std::shared_ptr<ds::Material>;

constexpr Color kSkin{0.98f, 0.80f, 0.68f, 1.0f};
constexpr Color kSkinWarm{0.86f, 0.64f, 0.50f, 1.0f};
constexpr Color kShoes{0.24f, 0.22f, 0.30f, 1.0f};

// Every figure's meshes are made once per process and shared.
constexpr auto Cached = &FigureBuilder::Shared;

// Creates a named child with its own renderer and returns the renderer; callers that need the
// object for the pose take it from there. Slots are added in the order given.
ds::SkinnedMeshRenderer& Part(
    ds::GameObject& parent, const std::string& name, vec3 position,
    const std::vector<std::pair<std::shared_ptr<ds::Mesh>, MaterialPtr>>& slots) {
    ds::GameObject& o = ds::GameObject::Create(name, &parent);
    o.transform().SetLocalPosition(position);
    auto& renderer = o.AddComponent<ds::SkinnedMeshRenderer>();
    for (const auto& [mesh, material] : slots) renderer.AddSlot(mesh, material);
    return renderer;
}

// Two arms hanging from the shoulders: a sleeve, the forearm and a hand. Long sleeves cover
// the forearm too.
void Arms(ds::GameObject& root, CharacterPose& pose, float shoulderX, float shoulderY,
          const MaterialPtr& sleeve, const MaterialPtr& skin, bool longSleeves,
          const std::string& key) {
    for (const float side : {-1.0f, 1.0f}) {
        // The sleeve is stored under this key alone, without the sleeve length, so a given key
        // must always be used with the same value of longSleeves.
        const std::string sideKey = key + (side < 0 ? "L" : "R");
        auto sleeveMesh = Cached(sideKey + "/sleeve", [&](FigureBuilder& b) {
            // Coordinates are relative to the shoulder, because the part is placed there; turning
            // the arm object therefore swings it about the shoulder. A long sleeve ends at -0.52,
            // just short of the hand's top at -0.54, a short one at -0.3.
            b.Limb({0, 0.02f, 0}, {side * 0.03f, longSleeves ? -0.52f : -0.3f, 0}, 0.068f,
                   longSleeves ? 0.05f : 0.058f, 8);
            // A ball at the pivot keeps the shoulder round when the arm swings.
            b.Ellipsoid({0, 0, 0}, {0.07f, 0.07f, 0.07f}, 8, 5);
        });
        auto armMesh = Cached(sideKey + "/hand" + (longSleeves ? "L" : "S"), [&](FigureBuilder& b) {
            // The forearm starts at -0.3, exactly where the short sleeve ends, and is thinner than
            // the cuff (0.048 against 0.058), so it seems to come out of it.
            if (!longSleeves)
                b.Limb({side * 0.03f, -0.3f, 0}, {side * 0.045f, -0.54f, 0}, 0.048f, 0.042f, 7);
            b.Ellipsoid({side * 0.05f, -0.6f, -0.005f}, {0.048f, 0.06f, 0.036f}, 8, 5);
        });
        ds::SkinnedMeshRenderer& arm =
            Part(root, side < 0 ? "ArmLeft" : "ArmRight", {side * shoulderX, shoulderY, 0},
                 {{sleeveMesh, sleeve}, {armMesh, skin}});
        (side < 0 ? pose.armLeft : pose.armRight) = &arm.gameObject();
    }
}

// Legs in trousers (or bare below a skirt) and shoes.
std::vector<std::pair<std::shared_ptr<ds::Mesh>, MaterialPtr>> Legs(const MaterialPtr& legs,
                                                                    const MaterialPtr& shoes,
                                                                    bool bare) {
    // Bare legs stop at 0.62, which is enough because the skirt's hem hangs down to 0.48 and hides
    // their ends. Trousers go on to 0.84, where the shirt or jacket takes over.
    auto legMesh = Cached(bare ? "legs/bare" : "legs/trousers", [&](FigureBuilder& b) {
        for (const float side : {-1.0f, 1.0f}) {
            if (bare)
                b.Limb({side * 0.08f, 0.06f, 0}, {side * 0.09f, 0.62f, 0}, 0.045f, 0.06f, 7);
            else
                b.Limb({side * 0.09f, 0.06f, 0}, {side * 0.1f, 0.84f, 0}, 0.07f, 0.085f, 8);
        }
    });
    auto shoeMesh = Cached("shoes", [](FigureBuilder& b) {
        for (const float side : {-1.0f, 1.0f})
            b.Ellipsoid({side * 0.09f, 0.045f, -0.035f}, {0.07f, 0.05f, 0.12f}, 8, 5);
    });
    // Returned as the beginning of the body's slot list, to which the figures append their
    // clothes.
    return {{legMesh, legs}, {shoeMesh, shoes}};
}

// The shared frame of every figure: animator, pose and head.
CharacterPose& Frame(ds::GameObject& root, ds::GameObject*& head, const FaceLook& look,
                     float headY) {
    // Only the head is entered in the pose here; the caller must still set the body and call Arms.
    // The head is also handed back through the reference, since some figures add beards or a hat
    // to it.
    root.AddComponent<ds::Animator>();
    auto& pose = root.AddComponent<CharacterPose>();
    ds::GameObject& h = ds::GameObject::Create("Head", &root);
    h.transform().SetLocalPosition({0, headY, 0});
    CharacterFace::Build(h, look);
    pose.head = &h;
    head = &h;
    return pose;
}

std::shared_ptr<ds::Mesh> Neck(float y0, float y1) {
    // The key holds only the lower end, so two necks with the same y0 must have the same y1. Man
    // and Bonus both ask for 1.3 to 1.42 and share one mesh.
    return Cached("neck" + std::to_string(y0), [&](FigureBuilder& b) {
        b.Limb({0, y0, 0}, {0, y1, 0}, 0.062f, 0.058f, 7);
    });
}

}  // namespace

// Makes a new material on each call, even for a repeated name, so recolouring one figure leaves
// the others alone.
MaterialPtr CharacterModels::Paint(const std::string& name, Color color) {
    auto material = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    material->materialName = name;
    material->SetColor(ds::ToVec4(color));
    return material;
}

void CharacterModels::Woman(ds::GameObject& root) {
    const MaterialPtr skin = Paint("Skin", kSkin);
    const MaterialPtr hair = Paint("Hair", {0.66f, 0.33f, 0.24f, 1.0f});
    const MaterialPtr top = Paint("Shirt", {0.98f, 0.56f, 0.52f, 1.0f});
    // Material names give the role, not the garment: this skirt is called "Suit", just like the
    // trousers of the other figures.
    const MaterialPtr skirt = Paint("Suit", {0.36f, 0.50f, 0.82f, 1.0f});
    const MaterialPtr shoes = Paint("Shoes", {0.78f, 0.32f, 0.36f, 1.0f});
    ds::GameObject* head = nullptr;
    // The head's centre is at 1.5 and its skin reaches 0.215 below, to 1.285. The neck ends at
    // 1.36, inside the head, so no gap shows; the other figures keep a similar overlap.
    CharacterPose& pose = Frame(root, head, {skin, hair, HairStyle::Long}, 1.5f);
    auto body = Legs(skin, shoes, true);
    body.push_back({Cached("woman/top",
                           [](FigureBuilder& b) {
                               b.Limb({0, 0.86f, 0}, {0, 1.24f, 0}, 0.15f, 0.185f, 9, 0.72f);
                               b.Ellipsoid({0, 1.24f, 0}, {0.19f, 0.06f, 0.135f}, 9, 4);
                           }),
                    top});
    body.push_back({Cached("woman/skirt",
                           [](FigureBuilder& b) {
                               // Widest at the hem (0.27) and narrowing to 0.15 at the waist,
                               // where its top at 0.9 overlaps the lower edge of the shirt at
                               // 0.86.
                               b.Limb({0, 0.48f, 0}, {0, 0.9f, 0}, 0.27f, 0.15f, 10, 0.8f);
                           }),
                    skirt});
    body.push_back({Neck(1.24f, 1.36f), skin});
    pose.body = &Part(root, "Body", {0, 0, 0}, body).gameObject();
    // The shoulders sit at 1.22, slightly below the rounded top of the shirt at 1.24, so the
    // sleeves join it without a step.
    Arms(root, pose, 0.215f, 1.22f, top, skin, false, "woman");
}

void CharacterModels::Man(ds::GameObject& root) {
    const MaterialPtr skin = Paint("Skin", kSkinWarm);
    const MaterialPtr hair = Paint("Hair", {0.30f, 0.21f, 0.17f, 1.0f});
    const MaterialPtr shirt = Paint("Shirt", {0.40f, 0.74f, 0.66f, 1.0f});
    const MaterialPtr trousers = Paint("Suit", {0.27f, 0.30f, 0.44f, 1.0f});
    const MaterialPtr shoes = Paint("Shoes", kShoes);
    ds::GameObject* head = nullptr;
    CharacterPose& pose = Frame(root, head, {skin, hair, HairStyle::Short}, 1.58f);
    // All three beards start hidden, so this figure is clean-shaven until something switches one
    // on, as CharacterGenerator does with its BeardStyles.
    CharacterFace::Beards(*head, hair);
    auto body = Legs(trousers, shoes, false);
    body.push_back({Cached("man/shirt",
                           [](FigureBuilder& b) {
                               // The shirt starts at 0.8, below the trousers' top at 0.84, so the
                               // two overlap at the waist.
                               b.Limb({0, 0.8f, 0}, {0, 1.3f, 0}, 0.19f, 0.235f, 9, 0.66f);
                               b.Ellipsoid({0, 1.3f, 0}, {0.235f, 0.06f, 0.155f}, 9, 4);
                           }),
                    shirt});
    body.push_back({Cached("man/belt",
                           [](FigureBuilder& b) {
                               // At 0.195 the belt is a little wider than the shirt, which is
                               // about 0.194 at the belt's upper edge, so it stays visible all
                               // round. It takes the shoes' material and matches them.
                               b.Limb({0, 0.79f, 0}, {0, 0.84f, 0}, 0.195f, 0.195f, 9, 0.67f);
                           }),
                    shoes});
    body.push_back({Neck(1.3f, 1.42f), skin});
    pose.body = &Part(root, "Body", {0, 0, 0}, body).gameObject();
    Arms(root, pose, 0.26f, 1.28f, shirt, skin, false, "man");
}

void CharacterModels::Bonus(ds::GameObject& root) {
    const MaterialPtr skin = Paint("Skin", kSkin);
    const MaterialPtr hair = Paint("Hair", {0.20f, 0.17f, 0.18f, 1.0f});
    const MaterialPtr stripeLight = Paint("Shirt", {0.98f, 0.97f, 0.94f, 1.0f});
    const MaterialPtr stripeDark = Paint("Stripe", {0.28f, 0.34f, 0.62f, 1.0f});
    const MaterialPtr trousers = Paint("Suit", {0.22f, 0.22f, 0.30f, 1.0f});
    const MaterialPtr shoes = Paint("Shoes", kShoes);
    const MaterialPtr beret = Paint("Beret", {0.90f, 0.27f, 0.33f, 1.0f});
    ds::GameObject* head = nullptr;
    CharacterPose& pose = Frame(root, head, {skin, hair, HairStyle::Short}, 1.58f);
    CharacterFace::Beards(*head, hair);
    // Beards must have run first, as the child is looked up by name and used without a check.
    head->FindChild("BeardMoustache")->SetActive(true);
    // A child of the head, so the beret follows each nod and turn. It is set 0.03 to one side, and
    // the small knob sits at the dome's top, about 0.26.
    Part(*head, "Beret", {0, 0, 0},
         {{Cached("bonus/beret",
                  [](FigureBuilder& b) {
                      b.Dome({0.03f, 0.17f, 0.0f}, {0.24f, 0.09f, 0.23f}, 12, 3);
                      b.Ellipsoid({0.03f, 0.265f, 0.0f}, {0.025f, 0.03f, 0.025f}, 6, 4);
                  }),
           beret}});
    auto body = Legs(trousers, shoes, false);
    // A sailor's striped top: light and dark bands.
    body.push_back({Cached("bonus/light",
                           [](FigureBuilder& b) {
                               // Light bands are the even steps: 0.8 to 0.9, 1.0 to 1.1 and 1.2 to
                               // 1.3. Each band's upper radius is the next one's lower radius,
                               // from 0.19 up to 0.235, which gives the same outline as the man's
                               // shirt.
                               for (int i = 0; i < 5; i += 2) {
                                   const float y0 = 0.8f + i * 0.1f;
                                   b.Limb({0, y0, 0}, {0, y0 + 0.1f, 0}, 0.19f + i * 0.009f,
                                          0.19f + (i + 1) * 0.009f, 9, 0.66f);
                               }
                               b.Ellipsoid({0, 1.3f, 0}, {0.235f, 0.06f, 0.155f}, 9, 4);
                           }),
                    stripeLight});
    body.push_back({Cached("bonus/dark",
                           [](FigureBuilder& b) {
                               // The odd steps fill the gaps, 0.9 to 1.0 and 1.1 to 1.2. The extra
                               // 0.002 makes the dark bands stand slightly proud of the light
                               // ones.
                               for (int i = 1; i < 5; i += 2) {
                                   const float y0 = 0.8f + i * 0.1f;
                                   b.Limb({0, y0, 0}, {0, y0 + 0.1f, 0},
                                          0.19f + i * 0.009f + 0.002f,
                                          0.19f + (i + 1) * 0.009f + 0.002f, 9, 0.66f);
                               }
                           }),
                    stripeDark});
    body.push_back({Neck(1.3f, 1.42f), skin});
    pose.body = &Part(root, "Body", {0, 0, 0}, body).gameObject();
    Arms(root, pose, 0.26f, 1.28f, stripeDark, skin, false, "bonus");
    // The painter's palette in the left hand, with dabs of colour.
    ds::GameObject* left = pose.armLeft.get();
    // Coordinates are in the left arm's space, where the hand is centred at (-0.05, -0.6). The
    // palette shares that centre but lies 0.09 in front.
    std::vector<std::pair<std::shared_ptr<ds::Mesh>, MaterialPtr>> palette{
        {Cached("bonus/palette",
                [](FigureBuilder& b) {
                    b.Ellipsoid({-0.05f, -0.6f, -0.09f}, {0.14f, 0.1f, 0.018f}, 10, 5);
                }),
         Paint("Palette", {0.93f, 0.80f, 0.62f, 1.0f})}};
    const Color dabs[] = {{0.98f, 0.42f, 0.40f, 1},
                          {1.0f, 0.80f, 0.28f, 1},
                          {0.36f, 0.72f, 0.96f, 1},
                          {0.42f, 0.82f, 0.56f, 1}};
    for (int i = 0; i < 4; ++i) {
        // The index belongs in the key because each dab has its own place: x goes -0.13, -0.08,
        // -0.03, 0.02, while y alternates between -0.56 and -0.52. Centred at z = -0.112, the dabs
        // stand out from the palette, whose front is at -0.108.
        palette.push_back({Cached("bonus/dab" + std::to_string(i),
                                  [i](FigureBuilder& b) {
                                      b.Ellipsoid(
                                          {-0.13f + i * 0.05f, -0.56f + (i % 2) * 0.04f, -0.112f},
                                          {0.022f, 0.022f, 0.008f}, 6, 4);
                                  }),
                           Paint("Dab", dabs[i])});
    }
    // Hung under the arm, so it moves with the hand. Arms must have run before this, since it is
    // what fills in pose.armLeft.
    Part(*left, "Palette", {0, 0, 0}, palette);
}

void CharacterModels::Vip(ds::GameObject& root) {
    const MaterialPtr skin = Paint("Skin", kSkinWarm);
    const MaterialPtr hair = Paint("Hair", {0.16f, 0.14f, 0.16f, 1.0f});
    const MaterialPtr suit = Paint("Suit", {0.20f, 0.22f, 0.36f, 1.0f});
    const MaterialPtr shirt = Paint("Shirt", {0.97f, 0.97f, 0.98f, 1.0f});
    const MaterialPtr tie = Paint("Tie", {0.92f, 0.30f, 0.36f, 1.0f});
    const MaterialPtr shoes = Paint("Shoes", {0.15f, 0.13f, 0.14f, 1.0f});
    ds::GameObject* head = nullptr;
    CharacterPose& pose = Frame(root, head, {skin, hair, HairStyle::Slick}, 1.6f);
    auto body = Legs(suit, shoes, false);
    body.push_back({Cached("vip/jacket",
                           [](FigureBuilder& b) {
                               // The jacket hangs to 0.74, lower than the man's shirt, and covers
                               // the top 0.1 of the trousers.
                               b.Limb({0, 0.74f, 0}, {0, 1.32f, 0}, 0.205f, 0.245f, 10, 0.66f);
                               b.Ellipsoid({0, 1.32f, 0}, {0.245f, 0.065f, 0.16f}, 10, 4);
                               // Lapels folded back on each side of the shirt.
                               b.Box({-0.075f, 1.16f, -0.158f}, {0.05f, 0.26f, 0.02f}, -14);
                               b.Box({0.075f, 1.16f, -0.158f}, {0.05f, 0.26f, 0.02f}, 14);
                           }),
                    suit});
    body.push_back({Cached("vip/shirt",
                           [](FigureBuilder& b) {
                               // The layers on the chest are ordered by depth, each centred
                               // further towards -z: shirt front -0.146, lapels -0.158, tie -0.16
                               // and its knot -0.162. Moving one without the others can bury it.
                               b.Box({0, 1.13f, -0.146f}, {0.13f, 0.36f, 0.02f});
                               // The collar, a ring slightly wider than the neck inside it (0.075
                               // against 0.062).
                               b.Limb({0, 1.3f, 0}, {0, 1.36f, 0}, 0.075f, 0.072f, 8);
                           }),
                    shirt});
    body.push_back(
        {Cached("vip/tie",
                [](FigureBuilder& b) {
                    b.Box({0, 1.27f, -0.162f}, {0.058f, 0.048f, 0.022f});
                    // Runs downwards from the knot, so the second radius is the lower end: the tie
                    // widens from 0.022 to 0.038.
                    b.Limb({0, 1.25f, -0.16f}, {0, 0.98f, -0.16f}, 0.022f, 0.038f, 4, 0.45f);
                }),
         tie});
    body.push_back({Cached("vip/pocket",
                           [](FigureBuilder& b) {
                               // The pocket square uses the tie's material, so the two keep the
                               // same colour.
                               b.Box({0.15f, 1.19f, -0.152f}, {0.06f, 0.03f, 0.02f}, 8);
                           }),
                    tie});
    body.push_back({Neck(1.32f, 1.44f), skin});
    pose.body = &Part(root, "Body", {0, 0, 0}, body).gameObject();
    // The only figure with long sleeves: the suit covers the forearms and only the hands use the
    // skin material.
    Arms(root, pose, 0.27f, 1.3f, suit, skin, true, "vip");
}

}  // namespace game
