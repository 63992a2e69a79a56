/*
 * Builds a head out of simple solids and hangs it on one skinned renderer, one slot per feature.
 * Build fetches or makes the meshes, pairs them with materials, then registers shape keys as
 * per-vertex offsets computed from the resting positions. The eyes, mouth and brows are private
 * copies because they carry shape keys; skin, cheeks, sparkles and hair stay shared between heads.
 * Beards adds separate child objects, so that one can be shown without touching the face.
 */
#include "game/CharacterGenerator/CharacterFace.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "game/CharacterGenerator/BlendShapes.h"
#include "game/CharacterGenerator/FigureBuilder.h"

namespace game {

namespace {

using glm::vec3;

// Feature centres on the head (its centre is the origin; the face looks along -z).
constexpr float kEyeX = 0.072f;
// The feature centres with a sideways part are given for the positive x side; the builders
// multiply x by -1 and 1, and Side mirrors it for a vertex.
constexpr vec3 kEye{kEyeX, 0.005f, -0.178f};
constexpr vec3 kEyeRadii{0.026f, 0.034f, 0.014f};
constexpr vec3 kMouth{0.0f, -0.095f, -0.176f};
constexpr vec3 kMouthRadii{0.05f, 0.012f, 0.012f};
constexpr vec3 kBrow{0.074f, 0.062f, -0.182f};

// Every figure's meshes are made once per process and shared.
constexpr auto Cached = &FigureBuilder::Shared;

// Shape keys change a head's own copy of a shared mesh.
std::shared_ptr<ds::Mesh> Copy(const ds::Mesh& source) {
    auto mesh = std::make_shared<ds::Mesh>();
    mesh->positions = source.positions;
    mesh->normals = source.normals;
    mesh->uvs = source.uvs;
    mesh->indices = source.indices;
    return mesh;
}

// The feature (left or right of the face) a vertex belongs to, as its centre.
vec3 Side(const vec3& p, vec3 centre) {
    // A vertex at x = -0.08 gets the eye centre at x = -0.072. This works because neither an eye
    // nor a brow crosses the middle of the face.
    centre.x = p.x < 0 ? -centre.x : centre.x;
    return centre;
}

// Gives one displacement per vertex, in the order of the mesh's positions. The function is handed
// the resting position and must return how far to move, not where to end up.
std::vector<vec3> Offsets(const ds::Mesh& mesh, const std::function<vec3(const vec3&)>& f) {
    std::vector<vec3> out;
    out.reserve(mesh.positions.size());
    for (const vec3& p : mesh.positions) out.push_back(f(p));
    return out;
}

}  // namespace

// Puts the whole face on the head object itself, adding a renderer and a BlendShapes to it, so it
// is meant to be called once per head. The skin and hair materials come from the look and are
// shared with the caller; the other four are made anew for each head.
void CharacterFace::Build(ds::GameObject& head, const FaceLook& look) {
    auto skinMesh = Cached("face/skin", [](FigureBuilder& b) {
        b.SmoothEllipsoid({0, 0, 0}, {0.19f, 0.215f, 0.195f}, 14, 10);
        b.Ellipsoid({0, -0.035f, -0.19f}, {0.024f, 0.032f, 0.028f}, 7, 5);  // nose
        for (const float side : {-1.0f, 1.0f})
            b.Ellipsoid({side * 0.188f, -0.01f, 0.0f}, {0.03f, 0.045f, 0.025f}, 6, 4);  // ears
    });
    auto cheeks = Cached("face/cheeks", [](FigureBuilder& b) {
        for (const float side : {-1.0f, 1.0f})
            b.Ellipsoid({side * 0.112f, -0.058f, -0.158f}, {0.034f, 0.02f, 0.012f}, 8, 4);
    });
    auto eyes = Copy(*Cached("face/eyes", [](FigureBuilder& b) {
        for (const float side : {-1.0f, 1.0f})
            b.Ellipsoid({side * kEye.x, kEye.y, kEye.z}, kEyeRadii, 8, 6);
    }));
    // The x shift is not mirrored, so both highlights sit on the same side of their eyes, as from
    // one light. In depth they reach -0.194, just ahead of the eye's front at -0.192, and so stay
    // visible.
    auto sparkles = Cached("face/sparkles", [](FigureBuilder& b) {
        for (const float side : {-1.0f, 1.0f})
            b.Ellipsoid({side * kEye.x + 0.008f, kEye.y + 0.013f, kEye.z - 0.012f},
                        {0.007f, 0.008f, 0.004f}, 5, 4);
    });
    auto mouth = Copy(
        *Cached("face/mouth", [](FigureBuilder& b) { b.Ellipsoid(kMouth, kMouthRadii, 10, 5); }));
    auto brows = Copy(*Cached("face/brows", [](FigureBuilder& b) {
        for (const float side : {-1.0f, 1.0f})
            b.Box({side * kBrow.x, kBrow.y, kBrow.z}, {0.058f, 0.012f, 0.012f}, side * -9.0f);
    }));
    std::shared_ptr<ds::Mesh> hair;
    // Each style has its own cache key. A new style needs a new key too, or it would be handed the
    // mesh already stored under the old one.
    switch (look.style) {
        case HairStyle::Long:
            hair = Cached("hair/long", [](FigureBuilder& b) {
                b.Dome({0, 0.085f, 0.012f}, {0.212f, 0.165f, 0.215f}, 12, 4);
                b.Ellipsoid({0, -0.07f, 0.07f}, {0.215f, 0.25f, 0.16f}, 12, 7);
                b.Ellipsoid({-0.07f, 0.11f, -0.14f}, {0.12f, 0.06f, 0.07f}, 8, 5);  // fringe
            });
            break;
        case HairStyle::Slick:
            hair = Cached("hair/slick", [](FigureBuilder& b) {
                b.Dome({0, 0.08f, 0.02f}, {0.205f, 0.175f, 0.21f}, 12, 4);
                b.Ellipsoid({0.02f, 0.2f, -0.06f}, {0.16f, 0.06f, 0.12f}, 8, 5);  // quiff
                b.Ellipsoid({0, 0.0f, 0.07f}, {0.19f, 0.14f, 0.14f}, 10, 5);
            });
            break;
        default:
            hair = Cached("hair/short", [](FigureBuilder& b) {
                b.Dome({0, 0.08f, 0.015f}, {0.205f, 0.17f, 0.21f}, 12, 4);
                b.Ellipsoid({0, 0.01f, 0.075f}, {0.19f, 0.15f, 0.14f}, 10, 5);
                b.Ellipsoid({0.04f, 0.19f, -0.1f}, {0.11f, 0.05f, 0.07f}, 8, 4);
            });
    }
    auto dark = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    dark->materialName = "Eyes";
    dark->SetColor({0.16f, 0.14f, 0.22f, 1.0f});
    // Unlit keeps the highlights equally bright whichever way the head turns.
    auto white = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    white->materialName = "Sparkle";
    auto blush = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    blush->materialName = "Blush";
    blush->SetColor({1.0f, 0.60f, 0.60f, 1.0f});
    auto lips = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    lips->materialName = "Mouth";
    lips->SetColor({0.74f, 0.30f, 0.34f, 1.0f});

    // The order of these calls fixes the slot numbers: skin 0, cheeks 1, eyes 2, sparkles 3, mouth
    // 4, brows 5, hair 6. The constants below depend on it, so a slot put in earlier means
    // changing them.
    auto& face = head.AddComponent<ds::SkinnedMeshRenderer>();
    face.AddSlot(skinMesh, look.skin);
    face.AddSlot(cheeks, blush);
    face.AddSlot(eyes, dark);
    face.AddSlot(sparkles, white);
    face.AddSlot(mouth, lips);
    face.AddSlot(brows, look.hair);
    face.AddSlot(hair, look.hair);
    constexpr std::size_t kEyes = 2, kMouthSlot = 4, kBrows = 5;

    // A smile bends the mouth's corners up; "O" rounds it; "^^" closes the eyes into arcs.
    face.AddBlendShape(kMouthSlot, "Key_Smile", Offsets(*mouth, [](const vec3& p) {
                           // u runs from -1 to 1 across the mouth. The middle (u = 0) drops by
                           // 0.008, the corners (u = 1 or -1) rise by 0.024, and the points
                           // halfway out stay level. The corners also move 0.006 outwards.
                           const float u = (p.x - kMouth.x) / kMouthRadii.x;
                           return vec3(0.12f * (p.x - kMouth.x), 0.032f * u * u - 0.008f, 0.0f);
                       }));
    face.AddBlendShape(kMouthSlot, "Key_O", Offsets(*mouth, [](const vec3& p) {
                           // A corner 0.05 from the middle moves in to 0.0225, while the
                           // half-height grows from 0.012 to 0.0336, so the wide mouth becomes
                           // taller than it is wide.
                           return vec3(-0.55f * (p.x - kMouth.x), 1.8f * (p.y - kMouth.y), 0.0f);
                       }));
    face.AddBlendShape(kEyes, "Key_^^", Offsets(*eyes, [](const vec3& p) {
                           const vec3 c = Side(p, kEye);
                           const float u = (p.x - c.x) / kEyeRadii.x;
                           // The first term leaves a fifth of the eye's height, 0.034 down to
                           // 0.0068. The second lifts the middle by 0.014 and the corners not at
                           // all, which gives the arc.
                           return vec3(0.0f, -0.8f * (p.y - c.y) + 0.014f * (1.0f - u * u), 0.0f);
                       }));
    face.AddBlendShape(kEyes, "Key_Eyes_Size", Offsets(*eyes, [](const vec3& p) {
                           const vec3 c = Side(p, kEye);
                           // Scales each eye by 1.45 about its own centre, so the pair grows
                           // without moving apart.
                           return vec3(0.45f * (p.x - c.x), 0.45f * (p.y - c.y), 0.0f);
                       }));
    face.AddBlendShape(kBrows, "Key_Brow_Thickness", Offsets(*brows, [](const vec3& p) {
                           const vec3 c = Side(p, kBrow);
                           // Heights about the brow's centre become 2.6 times as large, so any
                           // slope in the brow steepens along with its thickness.
                           return vec3(0.0f, 1.6f * (p.y - c.y), 0.0f);
                       }));
    // The key names registered above must match those BlendShapes sets, as an unknown key is
    // passed over silently.
    head.AddComponent<BlendShapes>().skinnedMeshRenderer = &face;
}

void CharacterFace::Beards(ds::GameObject& head, const std::shared_ptr<ds::Material>& hair) {
    auto moustache = [](FigureBuilder& b) {
        for (const float side : {-1.0f, 1.0f})
            b.Box({side * 0.032f, -0.068f, -0.19f}, {0.058f, 0.018f, 0.02f}, side * 14.0f);
    };
    // The full beard and the goatee call the moustache builder first, so all three styles share
    // the same moustache shape.
    const std::pair<const char*, std::function<void(FigureBuilder&)>> styles[] = {
        {"BeardFull",
         [&](FigureBuilder& b) {
             moustache(b);
             b.Ellipsoid({0, -0.15f, -0.085f}, {0.165f, 0.085f, 0.13f}, 10, 6);
             for (const float side : {-1.0f, 1.0f})
                 b.Limb({side * 0.17f, 0.0f, -0.02f}, {side * 0.14f, -0.13f, -0.07f}, 0.03f, 0.045f,
                        6);
         }},
        {"BeardGoatee",
         [&](FigureBuilder& b) {
             moustache(b);
             b.Ellipsoid({0, -0.15f, -0.165f}, {0.045f, 0.05f, 0.03f}, 8, 5);
         }},
        {"BeardMoustache", moustache},
    };
    for (const auto& [name, make] : styles) {
        // The style's name serves both as the child's name and as part of its mesh key.
        // CharacterModels::Bonus finds "BeardMoustache" by that name, so a rename must be made
        // there too.
        ds::GameObject& beard = ds::GameObject::Create(name, &head);
        beard.AddComponent<ds::SkinnedMeshRenderer>().AddSlot(
            Cached(std::string("beard/") + name, make), hair);
        beard.SetActive(false);
    }
}

}  // namespace game
