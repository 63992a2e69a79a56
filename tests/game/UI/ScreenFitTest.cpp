/*
 * Checks the components that adapt a scene to the screen's shape, along with scenery rotation, the
 * sleep setting and the camera cinematics. Most tests set the global screen size, build a few
 * objects and read the transform or field the component changed. Where a component needs its
 * fields before it first runs, the host is kept inactive while they are filled in and activated
 * afterwards.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Platform/Application.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "game/Animation/Rotator.h"
#include "game/Game/CameraCinematics.h"
#include "game/UI/AspectRatioFixLevelComplete.h"
#include "game/UI/CameraAspectRatioFov.h"
#include "game/UI/ContentScaleFitter.h"
#include "game/UI/WallCanvasAspectRatio.h"
#include "game/Utils/AspectRatio.h"
#include "game/Utils/RotateAround.h"
#include "game/Utils/SceneSettings.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    // Screen size and sleep permission are process-wide, so they are put back here for whatever
    // test runs next.
    void TearDown() override {
        ds::Screen::SetSize(540, 960);
        ds::Application::SetScreenSleepAllowed(true);
    }
    ds::TestLoop loop;
};

TEST_F(ScreenFitTest, HelpersFollowTheScreenShape) {
    struct Case {
        int width, height;
        float content;
        bool tablet;
    };
    // Content scale runs 0.5..1 over ratios 0.56..0.75; past 0.7 the screen is a tablet.
    for (const Case& c : {Case{540, 1080, 0.5f, false}, Case{655, 1000, 0.75f, false},
                          Case{720, 1000, 0.921053f, true}, Case{1280, 720, 1.0f, true}}) {
        SCOPED_TRACE(c.width);
        ds::Screen::SetSize(c.width, c.height);
        ds::GameObject& o = ds::GameObject::Create("Fit");
        auto& fitter = o.AddComponent<ContentScaleFitter>();
        EXPECT_NEAR(o.transform().localScale().x, c.content, 1e-4f);
        // The ratio is passed in here, so the answer must be the same in every row, whatever the
        // screen: 0.655 is the middle of the range and gives 0.75.
        EXPECT_NEAR(fitter.ScaleFor(0.655f), 0.75f, 1e-4f);
        EXPECT_EQ(AspectRatio::IsIpadAspectRatio(), c.tablet);
        ds::GameObject& dialog = ds::GameObject::Create("Dialog");
        auto& layout = dialog.AddComponent<ds::VerticalLayoutGroup>();
        layout.spacing = 10;
        auto& headline =
            ds::GameObject::Create("Awesome", &dialog).AddComponent<ds::RectTransform>();
        ds::GameObject& fixHost = ds::GameObject::Create("Fix");
        fixHost.SetActive(false);
        auto& fix = fixHost.AddComponent<AspectRatioFixLevelComplete>();
        fix.verticalLayoutGroup = &layout;
        fix.awesomeText = &headline;
        fixHost.SetActive(true);
        // A tablet widens the spacing from 10 to 46 and moves the headline to 14; other shapes
        // leave both as they were set.
        EXPECT_EQ(layout.spacing, c.tablet ? 46.0f : 10.0f);
        EXPECT_EQ(headline.anchoredPosition().y, c.tablet ? 14.0f : 0.0f);
        ds::GameObject::Destroy(o);
        ds::GameObject::Destroy(dialog);
        ds::GameObject::Destroy(fixHost);
        loop.Step();
    }
}

TEST_F(ScreenFitTest, CameraFovBlendsBetweenItsLimits) {
    ds::GameObject& cam = ds::GameObject::Create("Camera");
    cam.SetActive(false);
    auto& camera = cam.AddComponent<ds::CameraComponent>();
    auto& fov = cam.AddComponent<CameraAspectRatioFov>();
    fov.MinFovValue = 50;
    fov.MaxFovValue = 70;
    fov.MinScreenAspect = 0.5f;
    fov.MaxScreenAspect = 0.75f;
    // 625 / 1000 is 0.625, halfway between the aspects 0.5 and 0.75, so the field of view lands
    // halfway between 50 and 70. The aspects 0.3 and 2.0 below fall outside and stop at the
    // limits.
    ds::Screen::SetSize(625, 1000);
    cam.SetActive(true);
    EXPECT_NEAR(camera.camera.fieldOfView, 60.0f, 1e-3f);
    EXPECT_EQ(fov.FovFor(0.3f), 50.0f);
    EXPECT_EQ(fov.FovFor(2.0f), 70.0f);
}

TEST_F(ScreenFitTest, WallCanvasShrinksOnlyPastItsThreshold) {
    EXPECT_NEAR(WallCanvasAspectRatio::ScaleFor(0.75f, 0.6f), 0.8475f, 1e-5f);
    // A ratio of 0.54 leaves the art at full size, while 0.75 must give the same 0.8475 as the
    // direct call with the threshold 0.6.
    for (const auto& [width, scale] : {std::pair{540, 1.0f}, std::pair{750, 0.8475f}}) {
        ds::Screen::SetSize(width, 1000);
        ds::GameObject& art = ds::GameObject::Create("Art");
        ds::GameObject& host = ds::GameObject::Create("Wall");
        host.SetActive(false);
        host.AddComponent<WallCanvasAspectRatio>().canvasTransform = &art;
        host.SetActive(true);
        EXPECT_NEAR(art.transform().localScale().x, scale, 1e-5f) << width;
    }
}

TEST_F(ScreenFitTest, SceneSettingsLetOnlyTheMenuSleep) {
    for (const auto& [scene, allowed] :
         {std::pair{SceneName::Main, false}, std::pair{SceneName::Menu, true}}) {
        ds::GameObject& o = ds::GameObject::Create("SceneSettings");
        // The scene has to be chosen before activation, since the sleep permission is expected
        // right after it, without a step of the loop.
        o.SetActive(false);
        o.AddComponent<SceneSettings>().currentScene = scene;
        o.SetActive(true);
        EXPECT_EQ(ds::Application::ScreenSleepAllowed(), allowed);
    }
}

TEST_F(ScreenFitTest, SceneryTurnsByStepAndAboutItsTarget) {
    ds::GameObject& spinner = ds::GameObject::Create("Spinner");
    spinner.AddComponent<Rotator>().speed = {0, 3, 0};
    ds::GameObject& pivot = ds::GameObject::Create("Pivot");
    pivot.transform().SetPosition({1, 0, 0});
    ds::GameObject& orbiter = ds::GameObject::Create("Orbiter");
    orbiter.transform().SetPosition({2, 0, 0});
    auto& around = orbiter.AddComponent<RotateAround>();
    around.target = &pivot;
    around.speed = 90;
    // The two speeds differ in unit: Rotator's 3 is degrees per fixed step, while RotateAround's
    // 90 is degrees per second.
    loop.StepSeconds(1.0, 0.02);
    // 50 fixed steps of 3 degrees; a quarter turn about (1, 0, 0).
    EXPECT_NEAR(spinner.transform().localEulerAngles().y, 150.0f, 0.5f);
    EXPECT_NEAR(orbiter.transform().position().x, 1.0f, 0.02f);
    // The absolute value accepts a turn in either direction; only the distance from the pivot and
    // the quarter turn are fixed.
    EXPECT_NEAR(std::abs(orbiter.transform().position().z), 1.0f, 0.02f);
}

TEST_F(ScreenFitTest, CinematicsTurnTheCameraAndHideTheInterfaceWhileOn) {
    ds::GameObject& camera = ds::GameObject::Create("Camera");
    ds::GameObject& gui = ds::GameObject::Create("GUI");
    ds::GameObject& can = ds::GameObject::Create("Can");
    ds::GameObject& host = ds::GameObject::Create("Cinematics");
    host.SetActive(false);
    auto& cinematics = host.AddComponent<CameraCinematics>();
    cinematics.camera = &camera;
    cinematics.GUICanvas = &gui;
    cinematics.canJoint = &can;
    cinematics.disablePaintCan = true;
    // This second passes before the cinematics are switched on and must not count towards the
    // turn: the 10 degrees expected below belong to the two active seconds.
    loop.StepSeconds(1.0);
    host.SetActive(true);
    EXPECT_FALSE(gui.activeSelf());
    EXPECT_FALSE(can.activeSelf());
    loop.StepSeconds(2.0);
    EXPECT_NEAR(camera.transform().localEulerAngles().y, 10.0f, 0.2f);
    // Deactivating the host has to bring back both objects it hid, at once and without another
    // step.
    host.SetActive(false);
    EXPECT_TRUE(gui.activeSelf());
    EXPECT_TRUE(can.activeSelf());
}

}  // namespace
}  // namespace game
