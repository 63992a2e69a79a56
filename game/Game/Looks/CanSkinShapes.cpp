/*
 * Builds the meshes of hanging paint cans out of revolved profiles, boxes, balls, tubes and slabs.
 * Each shape method works alone: it takes the caller's SkinParts, asks it for parts by name and
 * colour, and adds geometry to the meshes it gets back. Visible paint goes into the separate paint
 * mesh. A shape is then tied to the rope by a bail, by a hook at its top, or by its own handle
 * reaching the hook height. The measurements are hand-fitted to one another, so a changed profile
 * usually means changing the paint, bands and fittings that sit on it.
 */
#include "game/Game/Looks/CanSkinShapes.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "game/Game/Looks/ShapeKit.h"
#include "game/Game/Looks/SkinParts.h"

namespace game {

namespace {

using K = ShapeKit;
using V2 = glm::vec2;

glm::vec3 Darker(glm::vec3 c, float f) {
    return c * f;
}

// A thin ring standing off a surface of revolution at height y (radius r there).
void Band(ds::Mesh& m, float r, float y, float half, float out, int sides, float phase = 0.0f) {
    // The ring's inner edge starts 0.002 under the surface so no gap shows. Its profile has no
    // back wall, because that side is buried in the body.
    K::Revolve(
        m,
        {{r - 0.002f, y - half}, {r + out, y - half}, {r + out, y + half}, {r - 0.002f, y + half}},
        sides, glm::mat4(1.0f), phase);
}

// A flat disc of paint facing up.
void PaintDisc(ds::Mesh& m, float r, float y, int sides) {
    // Going from the edge to the axis turns the disc upwards, in the same order as the body
    // profiles: out along the base, up the wall, then inwards.
    K::Revolve(m, {{r, y}, {0.0f, y}}, sides);
}

}  // namespace

void CanSkinShapes::Pail(SkinParts& s, glm::vec3 metal, glm::vec3 rim) {
    // Approximates the outer wall so the bands can sit on it: at y = 0.1 it gives 0.26 + 0.07 *
    // 0.4 / 0.6 = 0.307. Keep it in step with the body profile.
    const auto radius = [](float y) { return 0.26f + 0.07f * (y + 0.3f) / 0.6f; };
    // The profile goes up the outside, over the lip and down the inside to a floor at -0.26, which
    // makes the pail hollow with a base 0.04 thick.
    K::Revolve(s.Part("Body", metal),
               {{0.0f, -0.30f},
                {0.26f, -0.30f},
                {0.33f, 0.28f},
                {0.31f, 0.28f},
                {0.24f, -0.26f},
                {0.0f, -0.26f}},
               12);
    ds::Mesh& bands = s.Part("Rim", rim);
    K::Revolve(
        bands,
        {{0.325f, 0.27f}, {0.348f, 0.28f}, {0.348f, 0.315f}, {0.31f, 0.315f}, {0.305f, 0.28f}}, 12);
    for (float y : {-0.20f, 0.10f}) Band(bands, radius(y), y, 0.018f, 0.012f, 12);
    // At this height the inner wall has a radius of about 0.302, so a disc of 0.30 just fills the
    // opening. Using the same 12 sides lines its edges up with the wall.
    PaintDisc(s.Paint(), 0.30f, 0.22f, 12);
    s.Bail(0.35f, 0.25f, {0.45f, 0.47f, 0.52f});
    K::Tube(s.Part("Grip", {0.55f, 0.36f, 0.20f}),
            {{-0.07f, SkinParts::kHookY - 0.02f, 0.0f}, {0.07f, SkinParts::kHookY - 0.02f, 0.0f}},
            0.03f, 6);
}

void CanSkinShapes::RibbedBucket(SkinParts& s, glm::vec3 plastic) {
    std::vector<V2> outside = {{0.0f, -0.30f}, {0.25f, -0.30f}};
    const auto radius = [](float y) { return 0.25f + 0.08f * (y + 0.3f) / 0.6f; };
    // Each rib adds four points: wall, step out, step back, wall. The rib at -0.16 spans -0.18 to
    // -0.14 and steps from 0.266 to 0.284. The points are joined in order, so the heights must
    // stay ascending.
    for (float rib : {-0.16f, -0.02f, 0.12f}) {
        outside.push_back({radius(rib - 0.02f), rib - 0.02f});
        outside.push_back({radius(rib - 0.02f) + 0.018f, rib - 0.02f});
        outside.push_back({radius(rib + 0.02f) + 0.018f, rib + 0.02f});
        outside.push_back({radius(rib + 0.02f), rib + 0.02f});
    }
    // These points finish the outline with the thick rim, the inner wall and the raised floor, so
    // they have to come after the ribs.
    for (V2 p : std::vector<V2>{{0.33f, 0.24f},
                                {0.36f, 0.25f},
                                {0.36f, 0.31f},
                                {0.31f, 0.31f},
                                {0.24f, -0.26f},
                                {0.0f, -0.26f}})
        outside.push_back(p);
    K::Revolve(s.Part("Body", plastic), outside, 14);
    PaintDisc(s.Paint(), 0.30f, 0.22f, 14);
    ds::Mesh& handle = s.Part("Handle", Darker(plastic, 0.8f));
    // The rise is the hook height less the height of the feet, so the top of the arch meets the
    // hook wherever the feet are set.
    K::Tube(handle, K::Arch(0.37f, 0.27f, SkinParts::kHookY - 0.27f, 14), 0.024f, 6);
    for (float side : {-1.0f, 1.0f})
        K::Box(handle, {0.02f, 0.04f, 0.05f}, K::At({side * 0.365f, 0.27f, 0.0f}));
}

void CanSkinShapes::MilkCarton(SkinParts& s, glm::vec3 body, glm::vec3 label) {
    // Four sides turned by 45 degrees make a square box. The radius reaches its corners, so a half
    // width of 0.2 needs 0.2 * 1.41421 = 0.283.
    const float h = 0.2f, r = h * 1.41421f;
    K::Revolve(s.Part("Body", body), {{0.0f, -0.30f}, {r, -0.30f}, {r, 0.16f}, {0.0f, 0.16f}}, 4,
               glm::mat4(1.0f), 45.0f);
    ds::Mesh& band = s.Part("Label", label);
    K::Revolve(band, {{r + 0.008f, -0.16f}, {r + 0.008f, 0.06f}}, 4, glm::mat4(1.0f), 45.0f);
    // The roof climbs 0.16 over a depth of 0.2, about 38.7 degrees. Each panel is sqrt(0.16² +
    // 0.2²) = 0.256 long, hence the half length of 0.128 and the centre halfway up at y = 0.24.
    const float slope = glm::degrees(std::atan2(0.16f, 0.2f));
    ds::Mesh& roof = s.Part("Roof", label);
    K::Box(roof, {0.205f, 0.006f, 0.128f}, K::At({0.0f, 0.24f, 0.1f}, glm::vec3(1), {slope, 0, 0}));
    K::Box(roof, {0.205f, 0.006f, 0.128f},
           K::At({0.0f, 0.24f, -0.1f}, glm::vec3(1), {-slope, 0, 0}));
    // The roof panels leave a triangle open at each side; these slabs close it, with their tips on
    // the ridge at y = 0.32.
    for (float x : {-0.2f, 0.2f})
        K::Slab(s.Part("Body", body), {{x, 0.16f, -0.2f}, {x, 0.16f, 0.2f}, {x, 0.32f, 0.0f}},
                {x, 0.0f, 0.0f}, 0.01f);
    K::Box(s.Part("Body", body), {0.2f, 0.03f, 0.008f}, K::At({0.0f, 0.34f, 0.0f}));
    // The opened spout on the front slope, paint running from it down the front.
    ds::Mesh& paint = s.Paint();
    // It shares the front panel's tilt and sits 0.01 higher, so it shows above the roof surface.
    K::Box(paint, {0.05f, 0.012f, 0.03f},
           K::At({-0.1f, 0.25f, -0.1f}, glm::vec3(1), {-slope, 0, 0}));
    s.Drip({-0.1f, 0.17f, -0.205f}, {0, 0, -1}, 0.22f);
    s.Hook(0.37f);
}

void CanSkinShapes::SodaCan(SkinParts& s, glm::vec3 body, glm::vec3 stripe) {
    const glm::vec3 alu{0.80f, 0.82f, 0.85f};
    // The ends and the body tube meet at radius 0.168, at y = -0.25 and 0.19. A new radius has to
    // be changed in all three profiles and in the stripe.
    K::Revolve(s.Part("Ends", alu),
               {{0.0f, -0.27f}, {0.12f, -0.30f}, {0.155f, -0.29f}, {0.168f, -0.25f}}, 14);
    K::Revolve(s.Part("Body", body), {{0.168f, -0.25f}, {0.168f, 0.19f}}, 14);
    K::Revolve(s.Part("Ends", alu),
               {{0.168f, 0.19f},
                {0.13f, 0.26f},
                {0.128f, 0.285f},
                {0.118f, 0.285f},
                {0.112f, 0.27f},
                {0.0f, 0.27f}},
               14);
    Band(s.Part("Stripe", stripe), 0.168f, -0.02f, 0.05f, 0.004f, 14);
    ds::Mesh& paint = s.Paint();
    // Flattened to a quarter of its height, the puddle tops out at 0.272 + 0.0125 = 0.2845, just
    // below the lid's lip at 0.285.
    K::Ball(paint, 0.05f, 8, K::At({0.0f, 0.272f, -0.05f}, {1.0f, 0.25f, 0.8f}));
    s.Drip({0.0f, 0.24f, -0.145f}, {0, 0.3f, -1}, 0.2f);
    K::Box(s.Part("Ends", alu), {0.03f, 0.004f, 0.05f}, K::At({0.0f, 0.277f, 0.03f}));
    s.Hook(0.28f);
}

void CanSkinShapes::GasCan(SkinParts& s, glm::vec3 body) {
    // The profile below uses radii as fractions of this box. Scaling by 1.41421 makes up for the
    // corner radius, so a radius of 1 gives half sizes of 0.26 by 0.13.
    const glm::mat4 box = K::At({0, 0, 0}, {0.26f * 1.41421f, 1.0f, 0.13f * 1.41421f});
    K::Revolve(s.Part("Body", body),
               {{0.0f, -0.30f},
                {0.93f, -0.30f},
                {1.0f, -0.26f},
                {1.0f, 0.17f},
                {0.88f, 0.22f},
                {0.0f, 0.22f}},
               4, box, 45.0f);
    ds::Mesh& press = s.Part("Press", Darker(body, 0.82f));
    // The strips are centred 0.005 outside the walls at 0.13 and are 0.006 thick each way, so
    // their backs sink in slightly and leave no gap.
    for (float z : {-0.135f, 0.135f}) {
        for (float angle : {-32.0f, 32.0f})
            K::Box(press, {0.2f, 0.018f, 0.006f},
                   K::At({0.0f, -0.04f, z}, glm::vec3(1), {0, 0, angle}));
    }
    ds::Mesh& handle = s.Part("Handle", Darker(body, 0.9f));
    K::Box(handle, {0.15f, 0.022f, 0.03f}, K::At({-0.03f, 0.31f, 0.0f}));
    // The posts run from 0.21 to 0.31, starting inside the body's top at 0.22 and ending in the
    // middle of the bar.
    for (float x : {-0.16f, -0.03f, 0.10f})
        K::Box(handle, {0.016f, 0.05f, 0.026f}, K::At({x, 0.26f, 0.0f}));
    const glm::mat4 spout = K::At({0.19f, 0.21f, 0.0f}, glm::vec3(1), {0, 0, -28});
    K::Revolve(s.Part("Cap", {0.25f, 0.25f, 0.27f}),
               {{0.0f, 0.0f}, {0.05f, 0.0f}, {0.05f, 0.1f}, {0.04f, 0.11f}, {0.0f, 0.11f}}, 8,
               spout);
    // The lip point goes through the spout's own matrix, so the paint blob follows if the spout is
    // moved or tilted. The drip below has fixed coordinates and does not.
    const glm::vec3 lip = glm::vec3(spout * glm::vec4(0.045f, 0.1f, 0.0f, 1.0f));
    K::Ball(s.Paint(), 0.035f, 8, K::At(lip + glm::vec3(0.01f, 0.0f, 0.0f)));
    s.Drip({0.262f, 0.18f, 0.0f}, {1, 0, 0}, 0.24f);
    s.Hook(0.33f);
}

void CanSkinShapes::Flask(SkinParts& s, glm::vec3 liquid) {
    // Set before the paint mesh is first asked for, so the liquid's colour is in place whenever it
    // is read.
    s.paintColour = liquid;
    K::Revolve(s.Part("Glass", {0.82f, 0.93f, 0.97f}, true),
               {{0.0f, -0.30f},
                {0.27f, -0.30f},
                {0.29f, -0.27f},
                {0.09f, 0.12f},
                {0.075f, 0.16f},
                {0.075f, 0.25f},
                {0.095f, 0.26f},
                {0.095f, 0.29f},
                {0.07f, 0.29f}},
               12);
    // The liquid stays just inside the glass: 0.275 against 0.29 near the base, and 0.16 against
    // about 0.167 at its surface.
    K::Revolve(
        s.Paint(),
        {{0.0f, -0.285f}, {0.26f, -0.285f}, {0.275f, -0.27f}, {0.16f, -0.03f}, {0.0f, -0.03f}}, 12);
    K::Revolve(s.Part("Stopper", {0.62f, 0.42f, 0.26f}),
               {{0.0f, 0.22f}, {0.066f, 0.22f}, {0.085f, 0.34f}, {0.0f, 0.34f}}, 8);
    // The neck is straight from 0.16 to 0.25, so a band of one radius fits it between 0.162 and
    // 0.198.
    Band(s.Part("Label", Darker(liquid, 0.75f)), 0.075f, 0.18f, 0.018f, 0.01f, 12);
    s.Hook(0.34f);
}

void CanSkinShapes::ToyBucket(SkinParts& s, glm::vec3 plastic) {
    K::Revolve(s.Part("Body", plastic),
               {{0.0f, -0.30f},
                {0.19f, -0.30f},
                {0.33f, 0.16f},
                {0.355f, 0.16f},
                {0.355f, 0.2f},
                {0.31f, 0.2f},
                {0.18f, -0.26f},
                {0.0f, -0.26f}},
               16);
    for (int i = 0; i < 8; ++i) {
        // The half step puts the first block at 22.5 degrees, with the others 45 apart. Each is
        // turned to lie along the rim, and its centre at 0.235 less 0.035 rests it on the rim's
        // top at 0.2.
        const float a = 2.0f * 3.14159265f * (i + 0.5f) / 8.0f;
        K::Box(s.Part("Body", plastic), {0.05f, 0.035f, 0.022f},
               K::At({0.335f * std::cos(a), 0.235f, 0.335f * std::sin(a)}, glm::vec3(1),
                     {0, -glm::degrees(a) + 90.0f, 0}));
    }
    // The disc's edge ends within the wall, which spans about 0.287 to 0.318 at this height, so no
    // gap shows around the paint.
    PaintDisc(s.Paint(), 0.31f, 0.12f, 16);
    std::vector<glm::vec3> star;
    for (int i = 0; i < 10; ++i) {
        // The quarter turn points the first tip straight up; even points are tips at 0.09 and odd
        // ones are notches at 0.04.
        const float a = 3.14159265f * i / 5.0f + 3.14159265f / 2.0f;
        const float r = i % 2 == 0 ? 0.09f : 0.04f;
        star.push_back({r * std::cos(a), -0.04f + r * std::sin(a), -0.29f + 0.0f * r});
    }
    // The wall leans outward; tilt the star with it.
    for (glm::vec3& p : star) p.z = -(0.19f + 0.14f * (p.y + 0.3f) / 0.46f) - 0.012f;
    K::Slab(s.Part("Star", {1.0f, 0.97f, 0.90f}), star, {0.0f, -0.3f, -1.0f}, 0.008f);
    ds::Mesh& handle = s.Part("Handle", {1.0f, 0.85f, 0.25f});
    K::Tube(handle, K::Arch(0.345f, 0.1f, SkinParts::kHookY - 0.1f, 14), 0.02f, 6);
    for (float side : {-1.0f, 1.0f}) K::Ball(handle, 0.035f, 6, K::At({side * 0.345f, 0.1f, 0.0f}));
}

void CanSkinShapes::MustardBottle(SkinParts& s, glm::vec3 body) {
    const glm::vec3 cap{0.97f, 0.97f, 0.95f};
    s.paintColour = {0.98f, 0.80f, 0.15f};
    // The bottle hangs upside down. Its profile is open at the bottom, where the cap's last point
    // meets it at radius 0.12 and y = -0.08.
    K::Revolve(s.Part("Body", body),
               {{0.12f, -0.08f}, {0.16f, -0.02f}, {0.16f, 0.25f}, {0.13f, 0.30f}, {0.0f, 0.31f}},
               12);
    K::Revolve(s.Part("Cap", cap),
               {{0.0f, -0.16f}, {0.06f, -0.16f}, {0.10f, -0.14f}, {0.10f, -0.08f}, {0.12f, -0.08f}},
               12);
    K::Revolve(s.Part("Cap", cap), {{0.015f, -0.285f}, {0.055f, -0.16f}}, 8);
    Band(s.Part("Label", {1.0f, 1.0f, 1.0f}), 0.16f, 0.11f, 0.08f, 0.004f, 12);
    ds::Mesh& paint = s.Paint();
    // The stripe starts at 0.164, the label's outer face, so it lies on top of the label and
    // leaves white above and below.
    Band(paint, 0.164f, 0.11f, 0.025f, 0.004f, 12);
    // Stretched by 1.3, the drop spans about -0.336 to -0.264 and so covers the nozzle's tip at
    // -0.285.
    K::Ball(paint, 0.028f, 8, K::At({0.0f, -0.30f, 0.0f}, {1.0f, 1.3f, 1.0f}));
    s.Hook(0.31f);
}

void CanSkinShapes::Jug(SkinParts& s, glm::vec3 body) {
    K::Revolve(s.Part("Body", body),
               {{0.0f, -0.30f},
                {0.20f, -0.30f},
                {0.26f, -0.19f},
                {0.285f, -0.05f},
                {0.26f, 0.08f},
                {0.19f, 0.18f},
                {0.17f, 0.24f},
                {0.205f, 0.30f},
                {0.185f, 0.31f},
                {0.155f, 0.25f},
                {0.165f, 0.17f},
                {0.0f, 0.12f}},
               12);
    PaintDisc(s.Paint(), 0.16f, 0.24f, 12);
    // Both ends of the handle lie on or near the body's surface, so the tube's thickness sinks
    // into the wall and hides its ends.
    K::Tube(s.Part("Body", body),
            {{0.24f, 0.12f, 0.0f},
             {0.34f, 0.11f, 0.0f},
             {0.37f, 0.0f, 0.0f},
             {0.33f, -0.13f, 0.0f},
             {0.26f, -0.16f, 0.0f}},
            0.032f, 6);
    K::Cone(s.Part("Body", body), {-0.17f, 0.28f, 0.0f}, {-0.27f, 0.315f, 0.0f}, 0.05f, 6);
    // Placed at the belly's widest point, 0.285, the band reaches 0.289 and so still stands out by
    // 0.004.
    Band(s.Part("Band", Darker(body, 0.78f)), 0.283f, -0.05f, 0.03f, 0.006f, 12);
    s.Drip({-0.25f, 0.30f, 0.0f}, {-1, 0, 0}, 0.1f);
    s.Bail(0.19f, 0.29f, {0.42f, 0.44f, 0.49f}, 90.0f);
}

void CanSkinShapes::Dragon(SkinParts& s, glm::vec3 skin) {
    const glm::vec3 belly{0.99f, 0.86f, 0.55f}, horn{0.97f, 0.93f, 0.82f};
    K::Revolve(s.Part("Body", skin),
               {{0.0f, -0.30f},
                {0.18f, -0.30f},
                {0.27f, -0.18f},
                {0.29f, -0.02f},
                {0.25f, 0.12f},
                {0.20f, 0.19f},
                {0.22f, 0.21f},
                {0.18f, 0.21f},
                {0.17f, 0.12f},
                {0.0f, 0.06f}},
               8);
    PaintDisc(s.Paint(), 0.185f, 0.16f, 8);
    std::vector<glm::vec3> plate;
    for (int i = 0; i < 10; ++i) {
        const float a = 2.0f * 3.14159265f * i / 10.0f;
        // All the points share one z, so the plate is flat and lies against the front, which faces
        // negative z.
        plate.push_back({0.15f * std::cos(a), -0.1f + 0.15f * std::sin(a), -0.282f});
    }
    K::Slab(s.Part("Belly", belly), plate, {0, 0, -1}, 0.01f);
    ds::Mesh& head = s.Part("Body", skin);
    K::Ball(head, 0.13f, 8, K::At({0.0f, 0.2f, -0.27f}));
    K::Box(head, {0.075f, 0.055f, 0.08f}, K::At({0.0f, 0.15f, -0.39f}));
    // This mesh is used again for the back spikes, after other parts have been requested, so it
    // relies on Part leaving earlier meshes in place.
    ds::Mesh& horns = s.Part("Horn", horn);
    // Multiplying x by the side mirrors the horns, eyes, feet and wing outlines from one set of
    // numbers.
    for (float side : {-1.0f, 1.0f}) {
        K::Cone(horns, {side * 0.06f, 0.3f, -0.24f}, {side * 0.11f, 0.43f, -0.18f}, 0.028f, 6);
        K::Ball(s.Part("Eye", {1.0f, 1.0f, 1.0f}), 0.035f, 6,
                K::At({side * 0.065f, 0.24f, -0.37f}));
        // The pupil reaches z = -0.418 and the eye only -0.405, so the pupil shows in front of the
        // white.
        K::Ball(s.Part("Pupil", {0.1f, 0.1f, 0.12f}), 0.018f, 6,
                K::At({side * 0.067f, 0.245f, -0.4f}));
        K::Ball(s.Part("Body", skin), 0.07f, 6, K::At({side * 0.16f, -0.25f, -0.12f}));
        ds::Mesh& wing = s.Part("Wing", Darker(skin, 0.72f));
        K::Slab(wing,
                {{side * 0.22f, 0.12f, 0.1f},
                 {side * 0.52f, 0.34f, 0.18f},
                 {side * 0.46f, 0.14f, 0.2f},
                 {side * 0.44f, 0.0f, 0.22f},
                 {side * 0.25f, -0.04f, 0.16f}},
                {0.3f, 0.0f, -1.0f}, 0.012f);
    }
    K::Cone(s.Part("Body", skin), {0.0f, -0.2f, 0.24f}, {0.14f, -0.28f, 0.52f}, 0.07f, 6);
    for (float y : {-0.12f, 0.0f, 0.1f})
        K::Cone(horns, {0.0f, y, 0.26f}, {0.0f, y + 0.03f, 0.34f}, 0.03f, 4);
    s.Bail(0.21f, 0.2f, {0.42f, 0.44f, 0.49f}, 90.0f);
}

void CanSkinShapes::SprayBottle(SkinParts& s, glm::vec3 head) {
    s.paintColour = head;
    K::Revolve(s.Part("Glass", {0.86f, 0.93f, 0.96f}, true),
               {{0.0f, -0.30f},
                {0.14f, -0.30f},
                {0.16f, -0.27f},
                {0.16f, 0.05f},
                {0.10f, 0.14f},
                {0.06f, 0.16f},
                {0.0f, 0.16f}},
               12);
    // The liquid's radius of 0.145 stays inside the glass at 0.16, and its floor lies 0.015 above
    // the bottle's base.
    K::Revolve(s.Paint(), {{0.0f, -0.285f}, {0.145f, -0.285f}, {0.145f, 0.02f}, {0.0f, 0.02f}}, 12);
    ds::Mesh& top = s.Part("Head", head);
    K::Revolve(top, {{0.0f, 0.15f}, {0.07f, 0.15f}, {0.07f, 0.2f}, {0.0f, 0.2f}}, 10);
    // The head points its nozzle to the side, so the trigger shows in profile.
    K::Box(top, {0.12f, 0.05f, 0.055f}, K::At({-0.05f, 0.25f, 0.0f}));
    K::Box(top, {0.025f, 0.075f, 0.022f},
           K::At({-0.13f, 0.15f, 0.0f}, glm::vec3(1), {0, 0, 15.0f}));
    K::Box(s.Part("Nozzle", {0.2f, 0.2f, 0.22f}), {0.02f, 0.025f, 0.025f},
           K::At({-0.18f, 0.26f, 0.0f}));
    // The tube stops at -0.28, just above the liquid's floor at -0.285, so it does not poke
    // through the bottom.
    K::Tube(s.Part("Tube", {0.95f, 0.95f, 0.95f}), {{0.0f, 0.15f, 0.0f}, {0.0f, -0.28f, 0.0f}},
            0.008f, 4);
    s.Hook(0.3f);
}

void CanSkinShapes::Cactus(SkinParts& s, glm::vec3 pot) {
    K::Revolve(s.Part("Pot", pot),
               {{0.0f, -0.30f},
                {0.17f, -0.30f},
                {0.22f, 0.02f},
                {0.25f, 0.03f},
                {0.25f, 0.10f},
                {0.21f, 0.10f},
                {0.195f, 0.06f},
                {0.0f, 0.06f}},
               12);
    // The paint lies 0.01 above the pot's inner floor at 0.06; the stem starts on that floor and
    // rises through it.
    PaintDisc(s.Paint(), 0.2f, 0.07f, 12);
    const glm::vec3 green{0.33f, 0.62f, 0.33f};
    ds::Mesh& plant = s.Part("Cactus", green);
    K::Revolve(plant,
               {{0.0f, 0.06f}, {0.08f, 0.06f}, {0.09f, 0.30f}, {0.065f, 0.40f}, {0.0f, 0.43f}}, 8);
    K::Tube(plant, {{0.07f, 0.18f, 0.0f}, {0.15f, 0.19f, 0.0f}, {0.17f, 0.30f, 0.0f}}, 0.038f, 6);
    // A ball of the tube's own radius rounds off the arm's end.
    K::Ball(plant, 0.038f, 6, K::At({0.17f, 0.30f, 0.0f}));
    K::Tube(plant, {{-0.07f, 0.24f, 0.0f}, {-0.14f, 0.25f, 0.0f}, {-0.155f, 0.34f, 0.0f}}, 0.034f,
            6);
    K::Ball(plant, 0.034f, 6, K::At({-0.155f, 0.34f, 0.0f}));
    // The flower is a lighter tint of the pot, capped at 1: a channel of 0.5 becomes 0.655, while
    // 0.9 would reach 1.115 and is held at 1.
    ds::Mesh& flower = s.Part("Flower", glm::min(pot * 1.15f + 0.08f, glm::vec3(1.0f)));
    for (int i = 0; i < 5; ++i) {
        const float a = 2.0f * 3.14159265f * i / 5.0f;
        // The petals ring the stem's top at 0.43, moved 0.01 towards the front; the seed below
        // uses the same shift to stay in their centre.
        K::Ball(flower, 0.026f, 6,
                K::At({0.035f * std::cos(a), 0.44f, 0.035f * std::sin(a) - 0.01f}));
    }
    K::Ball(s.Part("Seed", {1.0f, 0.92f, 0.4f}), 0.02f, 6, K::At({0.0f, 0.455f, -0.01f}));
    s.Bail(0.25f, 0.08f, {0.42f, 0.44f, 0.49f}, 90.0f);
}

}  // namespace game
