/*
 * Picks colours or a palette in the chooser by pressing its buttons. Choose seeds a generator from
 * the level number, decides whether to try the video offer, then follows one of two paths: bucket
 * and palette for the multi-hole chooser, one swatch per layer otherwise. It pauses between taps,
 * and fetches the chooser again after pauses because it may have closed.
 */
#include "game/Scenes/AutoplayChooser.h"

#include <algorithm>
#include <random>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "game/Managers/SessionServices.h"
#include "game/UI/ChooserMenu/ChooserUI.h"
#include "game/UI/ChooserMenu/ColorPick.h"
#include "game/UI/ChooserMenu/MulticolorBucket.h"
#include "game/UI/ChooserMenu/MulticolorPick.h"

namespace game {

namespace {

// The swatches of the row: the free ones, and the one offered for a video (if any).
struct Swatches {
    std::vector<ColorPick*> free;
    ColorPick* trial = nullptr;
};

// A swatch with a try button is tested first, so it becomes the trial and never lands among the
// free ones; other locked swatches are left out. Without a row both stay empty.
Swatches Collect(ChooserUI& ui) {
    Swatches s;
    if (ds::GameObject* row = ui.colorsContainer.get())
        for (ds::GameObject* child : row->children())
            if (auto* pick = child->GetComponent<ColorPick>(); pick && !child->IsDestroyed()) {
                if (pick->ShowsTryButton())
                    s.trial = pick;
                else if (!pick->IsLocked())
                    s.free.push_back(pick);
            }
    return s;
}

// Invokes the click directly, so a missing or disabled button has to be ruled out here.
void Tap(const ds::Ref<ds::Button>& button) {
    if (ds::Button* b = button.get(); b && b->IsInteractable())
        b->onClick.Invoke();
}

bool AdReady(ChooserUI& ui) {
    SessionServices* services = ui.PickerServices();
    return services != nullptr && services->HasFacade() && services->IsRewardAdReady();
}

}  // namespace

ds::Routine AutoplayChooser::Choose(ds::Ref<ChooserUI> chooser) {
    ChooserUI* ui = chooser.get();
    if (ui == nullptr || !ui->currentLevelData)
        co_return;
    // Level 2 gives the seed 2 * 7919 + 11 = 15849 and a first draw of 765047079, which divides by
    // 3, so it tries the video; level 3 leaves a remainder of 2 and doesn't. Later choices
    // continue the same sequence, so adding a draw changes those after it.
    std::minstd_rand pick(static_cast<unsigned>(ui->currentLevelData->levelNumber) * 7919u + 11u);
    // About one level in three tries what the video offers.
    const bool tryVideo = pick() % 3 == 0;
    co_await ds::WaitRealSeconds(0.4);

    if (ui->chooserType == ChooserType::MultiHole) {
        MulticolorBucket* target = nullptr;
        if (tryVideo && (ui = chooser.get()) != nullptr && AdReady(*ui))
            for (const auto& b : ui->buckets)
                if (MulticolorBucket* bucket = b.get(); bucket && bucket->showTryButton) {
                    target = bucket;
                    break;
                }
        if (target != nullptr) {
            ds::Ref<MulticolorBucket> bucket(target);
            Tap(target->tryButton);
            // The video pays out by itself; give it 20 s of real time at most.
            for (int i = 0; i < 200 && bucket && bucket->isLocked; ++i)
                co_await ds::WaitRealSeconds(0.1);
            co_await ds::WaitRealSeconds(0.3);
        }
        if ((ui = chooser.get()) == nullptr)
            co_return;
        std::vector<MulticolorPick*> tiles;
        for (const auto& t : ui->currentMulticolorPicks)
            if (MulticolorPick* tile = t.get())
                tiles.push_back(tile);
        // An empty list would mean a remainder by zero.
        if (!tiles.empty())
            Tap(tiles[pick() % tiles.size()]->mainButton);
        co_return;
    }

    Swatches swatches = Collect(*ui);
    // The layers below index by remainder, which needs at least one free colour.
    if (swatches.free.empty())
        co_return;
    const int layers = ui->numberOfColumns;
    // Two different colours for two layers, so the glide shows.
    std::vector<ColorPick*> order = swatches.free;
    std::shuffle(order.begin(), order.end(), pick);
    for (int layer = 0; layer < layers; ++layer) {
        ui = chooser.get();
        if (ui == nullptr)
            co_return;
        // The trial colour goes to the last layer only, so with two layers the first still gets a
        // free one.
        const bool trial = tryVideo && layer == layers - 1 && swatches.trial && AdReady(*ui);
        if (trial) {
            ds::Ref<ColorPick> offered(swatches.trial);
            Tap(swatches.trial->tryButton);
            for (int i = 0; i < 200 && offered && offered->IsLocked(); ++i)
                co_await ds::WaitRealSeconds(0.1);
        } else {
            // Wraps round when there are fewer colours than layers: with one free colour, two
            // layers both get it.
            Tap(order[static_cast<std::size_t>(layer) % order.size()]->mainButton);
        }
        co_await ds::WaitRealSeconds(0.3);
    }
}

}  // namespace game
