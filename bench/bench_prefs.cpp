#include "engine/Platform/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A fresh store in its own temporary folder, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (fs::temp_directory_path() / "bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder = pattern;
        store = std::make_unique<ds::PreferenceStore>(folder / "prefs.sqlite");
    }
    ~ScratchStore() {
        store.reset();
        fs::remove_all(folder);
    }

    fs::path folder;
    std::unique_ptr<ds::PreferenceStore> store;
};

// One acknowledged write: it has reached the file when SetInt returns.
void BM_DurableSetInt(benchmark::State& state) {
    ScratchStore scratch;
    int value = 0;
    for (auto _ : state) {
        scratch.store->SetInt("StoreCredit", ++value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DurableSetInt);

// A frame that records ten values, as the end of a level does (coins, level, loops, ...).
void BM_FrameWritingTenKeys(benchmark::State& state) {
    ScratchStore scratch;
    const std::string keys[10] = {"StoreCredit",
                                  "currentLevel",
                                  "CurrentPlusLoops",
                                  "DailyPlusLoops",
                                  "DRAWING_SESSION",
                                  "IsMusicOn",
                                  "IsSoundOn",
                                  "IsVibrationOn",
                                  "PurchasedStoreLoopID",
                                  "LastSeenCollectionItemLevel"};
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& key : keys) {
            scratch.store->SetInt(key, value);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_FrameWritingTenKeys)->Unit(benchmark::kMicrosecond);

// The explicit flush point after a frame's writes.
void BM_FrameWritingTenKeysThenSave(benchmark::State& state) {
    ScratchStore scratch;
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (int i = 0; i < 10; ++i) {
            scratch.store->SetInt("key" + std::to_string(i), value);
        }
        scratch.store->Save();
    }
}
BENCHMARK(BM_FrameWritingTenKeysThenSave)->Unit(benchmark::kMicrosecond);

}  // namespace
