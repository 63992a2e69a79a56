// The store catalogue, loop packs and unlock schedule of ProgressHelper.
#include "engine/Core/Log.h"
#include "game/Data/GameConfiguration.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/StoreTableParser.h"
#include "game/Data/UnlockSchedule.h"

#include <algorithm>

namespace game {

// Turns a failed build into an empty catalogue. Callers that must tell a failure from a table
// without items use BuildStoreItems directly, as the remote refresh does.
std::vector<StoreItem> ProgressHelper::parseStoreItemsJSON(std::string_view jsonText) {
    auto items = BuildStoreItems(jsonText);
    return items ? std::move(*items) : std::vector<StoreItem>{};
}

std::optional<std::vector<StoreItem>> ProgressHelper::BuildStoreItems(std::string_view jsonText) {
    auto configuration = GameConfiguration::Load();
    if (!configuration) {
        ds::Log::Error("ERROR ProgressHelper cannot find GameConfiguration");
        // A default configuration stands in, so the table is still parsed rather than the build
        // being abandoned.
        configuration.emplace();
    }
    // The parser gets UnlockItem as a callback, so a build can change and save the unlocked list
    // as well as return items.
    auto items = StoreTableParser::ParseStoreItems(
        jsonText, *configuration, [this](const std::string& name) { UnlockItem(name); },
        showItemsThatDoNotExistInConfiguration);
    if (!items) {
        ds::Log::Error("Error parsing StoreItems: not a sheet table");
        // Leaving here keeps the two special floor materials from the previous build.
        return std::nullopt;
    }

    // Both floors are looked up in the whole configuration, listed in the table or not.
    const StoreItem* crazyCoolFloor = configuration->Find(StoreItemType::Floor, "floor18");
    const StoreItem* paintingFloor = configuration->Find(StoreItemType::Floor, "floor6");
    if (crazyCoolFloor == nullptr || paintingFloor == nullptr) {
        ds::Log::Error("GameConfiguration lacks the floor18 or floor6 floor");
    }
    // A floor that was not found sets an empty material, replacing any earlier one. The names are
    // stored in members because `configuration` ends with this call.
    SetCrazyCoolFloorMaterial(crazyCoolFloor ? crazyCoolFloor->Material : std::string{});
    SetPainting3dFloorMaterial(paintingFloor ? paintingFloor->Material : std::string{});
    return items;
}

// Takes the cap from the last row, so the table must list packs by rising loop count: counts 1, 2
// and 3 set the cap to 3. An empty or unreadable table leaves MaxPlusLoops unchanged.
std::vector<StoreLoop> ProgressHelper::parseStoreLoopsJSON(std::string_view jsonText) {
    auto loops = StoreTableParser::ParseStoreLoops(jsonText);
    if (!loops) {
        ds::Log::Error("Error parsing StoreLoops: not a sheet table");
        return {};
    }
    if (!loops->empty())
        MaxPlusLoops = loops->back().LoopNumber;
    return std::move(*loops);
}

// The callback resolves its own copy of `result`, the counterpart of the one returned here. When
// the endpoint is not configured, Fetch calls back at once and the result is already resolved on
// return.
ds::AsyncResult<ProgressHelper::RemoteStoreItems> ProgressHelper::LoadRemoteStoreItems() {
    ds::AsyncResult<RemoteStoreItems> result;
    endpoint.Fetch("StoreItems", [this, result](std::optional<std::string> body) {
        // A failed request or a reply that is not a sheet table keeps the catalogue.
        auto items = body ? BuildStoreItems(*body) : std::nullopt;
        const bool replaced = items.has_value();
        if (replaced) {
            StoreItems = std::move(*items);
        } else {
            ds::Log::Warning("Store items refresh failed; the catalogue stays as it was");
        }
        // Resolved after the assignment, so the items handed over are the catalogue now in force,
        // whether new or kept.
        result.Resolve(RemoteStoreItems{replaced, StoreItems});
    });
    return result;
}

std::optional<LevelUnlockData> ProgressHelper::GetNextUnlock() const {
    return UnlockSchedule::GetNextUnlock(LevelDataProvider::Instance().Levels(), CurrentLevel());
}

float ProgressHelper::CurrentProgress() const {
    return UnlockSchedule::CurrentProgress(LevelDataProvider::Instance().Levels(), CurrentLevel());
}

bool ProgressHelper::IsAnyShopItemAvailable() const {
    const int coins = Coins();
    return std::any_of(StoreItems.begin(), StoreItems.end(), [&](const StoreItem& item) {
        return !IsItemUnlocked(item.Name) && item.Price <= coins;
    });
}

bool ProgressHelper::IsAnyLoopAvailable() const {
    const int coins = Coins();
    // The pack index is at least -1 and at most size - 1, so `first` lies between 0 and size. With
    // five packs and the last bought, it is 5, the range is empty and the answer is false.
    const auto first = static_cast<std::size_t>(PurchasedStoreLoopID() + 1);
    return std::any_of(StoreLoops.begin() + static_cast<std::ptrdiff_t>(first), StoreLoops.end(),
                       [&](const StoreLoop& loop) { return loop.Price <= coins; });
}

// The pointer refers to an element of StoreLoops, so it must not be kept across a change to that
// vector.
const StoreLoop* ProgressHelper::CurrentPurchasedPlusLoopsObject() const {
    const int id = PurchasedStoreLoopID();
    return id < 0 ? nullptr : &StoreLoops[static_cast<std::size_t>(id)];
}

const StoreLoop* ProgressHelper::NextPurchasedPlusLoopsObject() const {
    const auto next = static_cast<std::size_t>(PurchasedStoreLoopID() + 1);
    return next < StoreLoops.size() ? &StoreLoops[next] : nullptr;
}

}  // namespace game
