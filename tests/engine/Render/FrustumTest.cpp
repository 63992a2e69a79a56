#include "engine/Render/Frustum.h"

#include "engine/Render/Camera.h"

#include <gtest/gtest.h>
#include <glm/ext/matrix_transform.hpp>

#include <string>

namespace ds {
namespace {

struct FrustumCase {
    const char* name;
    bool orthographic;
    // The box's centre and size in the camera's space: x right, y up, z along the view.
    glm::vec3 centre;
    glm::vec3 size;
    bool mayShow;
};

class FrustumTest : public ::testing::TestWithParam<FrustumCase> {};

// A perspective camera (60 degrees, 540 x 960) sees at depth 10 up to 5.77 up and down and 3.25
// left and right; the orthographic one 5 up and down and 2.81 left and right. Both see from
// 0.3 to 100 along the view.
TEST_P(FrustumTest, LeavesOutOnlyWhatLiesWhollyBeyondOnePlane) {
    const FrustumCase& c = GetParam();
    Camera camera;
    camera.orthographic = c.orthographic;
    camera.orthographicSize = 5.0f;
    camera.farClip = 100.0f;
    camera.SetScreenSize({540, 960});
    // Turned and moved, so the view matrix counts.
    camera.world = Camera::LookAt({2.0f, 1.5f, -3.0f}, {-1.0f, 0.5f, 4.0f});
    // The unit box at the origin placed by its world matrix, and the same box given by its
    // bounds under the camera's own world, so both the bounds and the matrix count.
    const glm::mat4 world = glm::scale(glm::translate(camera.world, c.centre), c.size);
    const Frustum frustum(camera.ViewProjection());
    EXPECT_EQ(frustum.MayShow(glm::vec3(-0.5f), glm::vec3(0.5f), world), c.mayShow);
    EXPECT_EQ(frustum.MayShow(c.centre - c.size * 0.5f, c.centre + c.size * 0.5f, camera.world),
              c.mayShow);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumTest,
    ::testing::Values(
        FrustumCase{"Inside", false, {0, 0, 10}, {1, 1, 1}, true},
        FrustumCase{"PastTheLeft", false, {-4.5f, 0, 10}, {1, 1, 1}, false},
        FrustumCase{"PastTheRight", false, {4.5f, 0, 10}, {1, 1, 1}, false},
        FrustumCase{"BelowTheBottom", false, {0, -7, 10}, {1, 1, 1}, false},
        FrustumCase{"AboveTheTop", false, {0, 7, 10}, {1, 1, 1}, false},
        FrustumCase{"BeforeTheNearPlane", false, {0, 0, 0.1f}, {0.2f, 0.2f, 0.2f}, false},
        FrustumCase{"BehindTheCamera", false, {0, 0, -5}, {1, 1, 1}, false},
        FrustumCase{"PastTheFarPlane", false, {0, 0, 101}, {1, 1, 1}, false},
        FrustumCase{"AcrossTheLeftEdge", false, {-3.5f, 0, 10}, {1, 1, 1}, true},
        FrustumCase{"AcrossTheTopEdge", false, {0, 6, 10}, {1, 1, 1}, true},
        FrustumCase{"AcrossTheNearPlane", false, {0, 0, 0.3f}, {0.2f, 0.2f, 0.2f}, true},
        FrustumCase{"AcrossTheFarPlane", false, {0, 0, 100}, {1, 1, 1}, true},
        // A floor under the camera reaching past every side, no corner of it in view.
        FrustumCase{"FloorAroundTheCamera", false, {0, -2, 0}, {200, 0.1f, 200}, true},
        FrustumCase{"CameraInsideTheBox", false, {0, 0, 0}, {4, 4, 4}, true},
        FrustumCase{"OrthographicInside", true, {2, 4, 50}, {1, 1, 1}, true},
        FrustumCase{"OrthographicPastTheRight", true, {3.5f, 0, 10}, {1, 1, 1}, false},
        FrustumCase{"OrthographicAboveTheTop", true, {0, 5.6f, 10}, {1, 1, 1}, false},
        FrustumCase{"OrthographicAcrossTheBottomEdge", true, {0, -5.2f, 10}, {1, 1, 1}, true},
        FrustumCase{"OrthographicBehindTheCamera", true, {0, 0, -2}, {1, 1, 1}, false}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace ds
