/*
 * Checks how a camera maps between world points, screen points and rays, in both perspective and
 * orthographic projection. MakeCamera gives several tests the same tilted view on a 540 x 960
 * screen, and the parameterised test sends points through it both ways for four pairs of
 * projection and viewport. A round trip alone would miss an error that cancels itself out, so
 * other tests pin the mapping to known pixels, tie rays to it and compare a scaled camera with a
 * plain one.
 */
#include "engine/Render/Camera.h"

#include <gtest/gtest.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace ds {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Orthographic size and field of view are both set, so the flag alone picks the projection.
Camera MakeCamera(bool orthographic, glm::vec4 viewport = {0, 0, 1, 1}) {
    Camera camera;
    camera.orthographic = orthographic;
    camera.orthographicSize = 4.0f;
    camera.fieldOfView = 50.0f;
    camera.viewport = viewport;
    camera.SetScreenSize({540, 960});
    camera.world = Camera::LookAt({1.0f, 6.0f, -8.0f}, {0.0f, 0.0f, 1.0f});
    return camera;
}

struct RoundTripCase {
    const char* name;
    bool orthographic;
    glm::vec4 viewport;
};

class CameraRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CameraRoundTrip, WorldScreenWorldAndBack) {
    const Camera camera = MakeCamera(GetParam().orthographic, GetParam().viewport);
    // Each point lies in front of the camera, the nearest about 7.5 units along the view, so the
    // perspective divide is well defined.
    const glm::vec3 points[] = {
        {0, 0, 1}, {2.5f, -1.0f, 3.0f}, {-3.0f, 2.0f, -2.0f}, {0.3f, 4.0f, 6.0f}};
    for (const glm::vec3& p : points) {
        glm::vec3 screen = camera.WorldToScreenPoint(p);
        ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f);
    }
    const glm::vec3 screens[] = {{270, 480, 5}, {10, 950, 12}, {530, 20, 2.5f}};
    for (const glm::vec3& s : screens) {
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(s)), s, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(RoundTripCase{"Perspective", false, {0, 0, 1, 1}},
                      RoundTripCase{"Orthographic", true, {0, 0, 1, 1}},
                      RoundTripCase{"PerspectiveViewport", false, {0.25f, 0.5f, 0.5f, 0.5f}},
                      RoundTripCase{"OrthographicViewport", true, {0.1f, 0.0f, 0.8f, 0.6f}}),
    [](const auto& c) { return std::string(c.param.name); });

// Looking along +z with y up, +x is to the right and screen y runs up from the bottom.
TEST(CameraTest, ScreenAxesAndDepth) {
    for (bool orthographic : {false, true}) {
        Camera camera;
        camera.orthographic = orthographic;
        camera.SetScreenSize({400, 800});
        camera.world = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -10.0f});
        ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {200, 400, 10}, 1e-3f);
        glm::vec3 right = camera.WorldToScreenPoint({1, 0, 0});
        glm::vec3 up = camera.WorldToScreenPoint({0, 1, 0});
        EXPECT_GT(right.x, 200.0f);
        EXPECT_NEAR(right.y, 400.0f, 1e-3f);
        EXPECT_GT(up.y, 400.0f);
    }
    // An orthographic camera shows orthographicSize above and below the centre.
    Camera ortho;
    // The world matrix keeps its default, so the point's z of 3 is its depth. Ten units fill 800
    // pixels, 80 a unit, and half the width is 5 * 400 / 800 = 2.5: the point lands in the
    // top-right corner.
    ortho.orthographic = true;
    ortho.orthographicSize = 5.0f;
    ortho.SetScreenSize({400, 800});
    ExpectNear(ortho.WorldToScreenPoint({2.5f, 5.0f, 3.0f}), {400, 800, 3}, 1e-3f);
}

TEST(CameraTest, RaysStartOnNearPlaneAlongTheView) {
    Camera perspective = MakeCamera(false);
    Ray centre = perspective.ScreenPointToRay({270, 480});
    ExpectNear(centre.direction, perspective.Forward(), 1e-4f);
    EXPECT_NEAR(perspective.WorldToScreenPoint(centre.origin).z, perspective.nearClip, 1e-4f);
    // A ray through a screen point passes through every world point shown there.
    const glm::vec3 p(1.5f, -0.5f, 2.0f);
    // Only x and y go into the ray; the depth is dropped, so the ray must find p's direction from
    // the pixel alone.
    glm::vec3 s = perspective.WorldToScreenPoint(p);
    Ray ray = perspective.ScreenPointToRay({s.x, s.y});
    glm::vec3 toP = glm::normalize(p - ray.origin);
    ExpectNear(toP, ray.direction, 1e-4f);

    Camera ortho = MakeCamera(true);
    Ray a = ortho.ScreenPointToRay({10, 10});
    Ray b = ortho.ScreenPointToRay({500, 900});
    ExpectNear(a.direction, ortho.Forward(), 1e-4f);
    ExpectNear(b.direction, ortho.Forward(), 1e-4f);
}

TEST(CameraTest, ScaledWorldMatrixDoesNotScaleTheView) {
    Camera plain = MakeCamera(false);
    Camera scaled = plain;
    // glm::scale multiplies on the right, so it stretches the camera's axes and leaves its
    // position alone. A plain inverse of this matrix would double the depth, as z is scaled by
    // 0.5.
    scaled.world = glm::scale(plain.world, {2.0f, 3.0f, 0.5f});
    ExpectNear(scaled.WorldToScreenPoint({1, 2, 3}), plain.WorldToScreenPoint({1, 2, 3}), 1e-3f);
}

}  // namespace
}  // namespace ds
