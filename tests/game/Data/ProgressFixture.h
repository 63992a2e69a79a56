#pragma once

#include "engine/Platform/PreferenceStore.h"
#include "game/Data/ProgressHelper.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace game::testing {

// Collects the engine log lines written while it exists.
class LogCapture {
public:
    LogCapture() : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        spdlog::default_logger()->sinks().push_back(sink);
    }
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& text) const {
        const auto lines = sink->last_formatted();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
};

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

}  // namespace game::testing
