#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/Core/Log.h"
#include "engine/Platform/PreferenceStore.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/StorePurchase.h"
#include "tests/game/Data/ProgressFixture.h"

namespace game::test {
namespace {

constexpr int kStartCoins = 100'000'000;

// Buys every locked item with a price and every loop pack, over and over: after each round
// everything bought is given back (coins too) in one write, so the loop never runs dry.
[[noreturn]] void BuyForever(const std::filesystem::path& file) {
    ds::Log::SetEnabled(false);
    ProgressHelper::DestroyInstance();
    ds::PreferenceStore::OpenInstance(file);
    for (;;) {
        ProgressHelper& progress = ProgressHelper::Instance();
        progress.LoopsPurchaseAmount = 5;
        for (const StoreItem& item : progress.StoreItems) {
            if (item.Price > 0 && !progress.IsItemUnlocked(item.Name))
                StorePurchase::BuyWithCoins(item);
            if (progress.NextPurchasedPlusLoopsObject() != nullptr)
                StorePurchase::BuyNextLoopPack();
        }
        ds::PreferenceStore::Instance().Batch([&] {
            ds::PreferenceStore::Instance().SetString("UnlockedItems", ",floor1,bucket1");
            progress.SetCoins(kStartCoins);
            progress.SetPurchasedPlusLoops(0);
            progress.SetPurchasedStoreLoopID(-1);
        });
        // The next round reads the reset list afresh.
        ProgressHelper::DestroyInstance();
    }
}

class StorePurchaseKillTest : public ProgressFixture {};

// A process buying in a loop is killed at random moments; reopened, the store always holds
// coins that match exactly what is unlocked and what loop packs are owned.
TEST_F(StorePurchaseKillTest, AKilledBuyerNeverPaysWithoutGoodsNorGetsGoodsForFree) {
    ProgressHelper::Instance().SetCoins(kStartCoins);
    ProgressHelper::DestroyInstance();
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> lifetimeMs(5, 120);
    int sawPurchases = 0;
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            BuyForever(folder / "prefs.sqlite");
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
        ProgressHelper& progress = Restart();
        long long spent = 0;
        for (const StoreItem& item : progress.StoreItems)
            if (progress.IsItemUnlocked(item.Name))
                spent += item.Price;
        const int packs = progress.PurchasedStoreLoopID() + 1;
        for (int i = 0; i < packs; ++i)
            spent += progress.StoreLoops[static_cast<std::size_t>(i)].Price;
        EXPECT_EQ(progress.Coins() + spent, kStartCoins) << "round " << round;
        EXPECT_EQ(progress.PurchasedPlusLoops(), packs * 5) << "round " << round;
        sawPurchases += spent > 0 ? 1 : 0;
        ProgressHelper::DestroyInstance();
    }
    EXPECT_GT(sawPurchases, 3);
}

}  // namespace
}  // namespace game::test
