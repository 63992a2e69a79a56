/*
 * Feeds an injected back key through one frame at a time and checks who gets it. The installed
 * services backend is asked first; if it does not consume the press, the press goes to the
 * subscribers in subscription order, which share one handled flag by reference.
 */
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Testing/TestLoop.h"
#include "game/Services/NullServices.h"
#include "game/Services/ServicesSdk.h"
#include "game/Utils/AndroidBackButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

// Services that consume the back press while `consume` is set.
class BackServices : public NullServices {
public:
    bool consume = false;
    int asked = 0;
    bool OnBackPressed() override {
        ++asked;
        return consume;
    }
};

TEST(AndroidBackButtonTest, TheSdkFirstThenScreensInOrderUntilOneTakesThePress) {
    ds::TestLoop loop;
    auto backend = std::make_unique<BackServices>();
    // Taken before the move, because the unique_ptr is empty once Install has it and the test
    // still needs to read and change the fake.
    BackServices& sdk = *backend;
    ServicesSdk::Install(std::move(backend));
    ds::GameObject::Create("AndroidBackButton").AddComponent<AndroidBackButton>();

    std::vector<std::string> calls;
    auto screen = [&](const std::string& name, bool takes) {
        return AndroidBackButton::OnAndroidBackButtonPress.Subscribe(
            [&, name, takes](bool& handled) {
                calls.push_back(name + (handled ? " skipped" : ""));
                if (handled)
                    return;
                if (takes)
                    handled = true;
            });
    };
    auto a = screen("menu", false);
    auto b = screen("popup", true);
    auto c = screen("game", true);

    ds::Input::InjectBackKey();
    loop.Step(1);
    EXPECT_EQ(sdk.asked, 1);
    // The popup sets the flag, which does not stop the dispatch: the game screen is still called
    // and has to check the flag itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"menu", "popup", "game skipped"}));

    calls.clear();
    sdk.consume = true;
    ds::Input::InjectBackKey();
    loop.Step(1);
    EXPECT_EQ(sdk.asked, 2);
    EXPECT_TRUE(calls.empty());

    loop.Step(2);  // no key, no dispatch
    EXPECT_EQ(sdk.asked, 2);
    ServicesSdk::Reset();
}

}  // namespace
