#pragma once

#include "engine/Platform/PreferenceStore.h"
#include "game/Data/ProgressHelper.h"
#include "tests/game/Data/LogCapture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

namespace game::test {

// A fresh preference file per test; the progress store is rebuilt from it on first use.
class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "progress-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ProgressHelper::DestroyInstance();
        ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
    }
    void TearDown() override {
        ProgressHelper::DestroyInstance();
        std::filesystem::remove_all(folder);
    }

    static ds::PreferenceStore& Prefs() { return ds::PreferenceStore::Instance(); }
    // Builds the progress store again from what the preference file holds now.
    static ProgressHelper& Restart() {
        ProgressHelper::DestroyInstance();
        return ProgressHelper::Instance();
    }

    std::filesystem::path folder;
};

}  // namespace game::test
