/*
 * Checks how the coin badge credits coins and what its counter shows on the way. An animated add
 * leaves the stored balance alone while coin objects fly, counts up in shares as they land and
 * credits the sum at the last landing; a plain add credits at once. Destroying the canvas in
 * mid-flight must still credit the coins, exactly once. The balance lives in the ProgressHelper
 * singleton, so the fixture sets it to 5000 before it builds the badge.
 */
#include "game/UI/CoinsBadge.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/ProgressHelper.h"
#include "tests/game/Sound/SoundFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

class CoinsBadgeTest : public test::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        ProgressHelper::Instance().SetCoins(5000);
        canvas = &ds::UIFactory::CreateCanvas("Canvas");
        ds::GameObject& root = canvas->gameObject();
        badge = &root.AddComponent<CoinsBadge>();
        badge->CoinImage = &ds::UIFactory::CreateImage(root, "CoinIcon", {1.0f, 1.0f}, {90, 90},
                                                       {1, 0.8f, 0.2f, 1}, {-400, -100});
        badge->CoinsText = &ds::UIFactory::CreateText(root, "CoinsText", "", 60, {1.0f, 1.0f},
                                                      {300, 90}, ds::Color::White(), {-200, -100});
        shown.clear();
        // Frames run only after the icon and the text are assigned, so the badge is not stepped
        // without them.
        loop.Step(2);
    }
    // Steps frames, noting every distinct text the counter shows.
    void Watch(double seconds) {
        // Counts frames at 60 to the second: 2.0 seconds is 120 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            loop.Step();
            const std::string& t = badge->CoinsText->text;
            // Compared with the last entry alone, so repeats in a row collapse into one, while a
            // text that returns after another is noted again.
            if (shown.empty() || shown.back() != t)
                shown.push_back(t);
        }
    }
    // Counts children whose name starts with FlyingCoin; rfind from position 0 is a prefix test.
    // Coins already marked destroyed are skipped, as they may still be in the list.
    int Flying() const {
        int n = 0;
        for (ds::GameObject* c : canvas->gameObject().children())
            n += c->name().rfind("FlyingCoin", 0) == 0 && !c->IsDestroyed();
        return n;
    }

    ds::Canvas* canvas = nullptr;
    CoinsBadge* badge = nullptr;
    std::vector<std::string> shown;
};

TEST_F(CoinsBadgeTest, AnimatedAddCountsInSharesAndCreditsOnTheLastLanding) {
    // 1000 over 10 coins counts in hundreds; 5 coins never reach a share, so the old balance
    // shows on every landing.
    struct Case {
        int coins;
        std::vector<std::string> expected;
    };
    // A seed whose first draw puts ten coins in flight.
    std::uint32_t seed = 1;
    // The search copies the draw that AddCoins is expected to make first. Should AddCoins draw
    // anything before its coin count, this seed would no longer ensure ten coins.
    for (;; ++seed) {
        ds::Random::InitState(seed);
        if (ds::Random::Range(CoinsBadge::kMinCoins, CoinsBadge::kMaxCoins + 1) == 10)
            break;
    }
    const int n = 10;
    std::vector<std::string> hundreds;
    // The last coin's step gives way to the credited balance in the same frame.
    for (int i = 0; i < n - 1; ++i) hundreds.push_back("5," + std::to_string(i) + "00");
    // The list runs from 5,000 to 5,800 and then jumps to 6,000, so 5,900 is not expected on
    // screen.
    hundreds.push_back("6,000");
    for (const Case& c : {Case{1000, hundreds}, Case{5, {"5,000", "5,005"}}}) {
        SCOPED_TRACE(c.coins);
        ProgressHelper::Instance().SetCoins(5000);
        shown.clear();
        // Seeded again just before the call, because the search and the previous case have used up
        // draws.
        ds::Random::InitState(seed);
        ds::AsyncResult<bool> done = badge->AddCoins(c.coins, true, {270, 300});
        EXPECT_EQ(ProgressHelper::Instance().Coins(), 5000);
        EXPECT_EQ(Flying(), n);
        // 0.3 seconds is too short for the last landing, so the result is still open; the next two
        // seconds cover the rest.
        Watch(0.3);
        EXPECT_FALSE(done.Ready());
        EXPECT_EQ(ProgressHelper::Instance().Coins(), 5000) << "nothing credited mid-flight";
        Watch(2.0);
        EXPECT_TRUE(done.Ready());
        EXPECT_EQ(ProgressHelper::Instance().Coins(), 5000 + c.coins);
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(Flying(), 0);
        EXPECT_EQ(badge->PendingCoins(), 0);
    }
}

// Without the animation flag the result, the balance and the counter text are all up to date when
// AddCoins returns; no frame is stepped in between.
TEST_F(CoinsBadgeTest, PlainAddCreditsAtOnceWithOneChange) {
    int changes = 0;
    ds::Subscription s = ProgressHelper::Instance().OnCoinsChange.Subscribe([&] { ++changes; });
    ds::AsyncResult<bool> done = badge->AddCoins(250);
    EXPECT_TRUE(done.Ready());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ProgressHelper::Instance().Coins(), 5250);
    EXPECT_EQ(badge->CoinsText->text, "5,250");
}

TEST_F(CoinsBadgeTest, LeavingMidFlightStillCreditsTheCoins) {
    ds::AsyncResult<bool> done = badge->AddCoins(300, true, {270, 300});
    loop.Step(10);
    // Ten frames in, the coins are still flying. Destroying the canvas takes the badge with it, so
    // the credit has to come from its teardown.
    ds::GameObject::Destroy(canvas->gameObject());
    loop.Step();
    EXPECT_TRUE(done.Ready());
    EXPECT_EQ(ProgressHelper::Instance().Coins(), 5300);
    // The credit happened once: a reopened store reads the same balance.
    EXPECT_EQ(Restart().Coins(), 5300);
}

}  // namespace
}  // namespace game
