#pragma once

#include "engine/Core/Log.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/SystemInfo.h"
#include "engine/Testing/TestLoop.h"
#include "game/Services/LocalServices.h"
#include "game/Services/ServicesSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace game::testing {

// A fresh folder under the system temp folder, removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("dripswing-services-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A test loop, preferences in a temp folder, and the local services with quick, exact timings
// (frames of 0.25 s are exact in binary, so every deadline falls on a frame).
class ServicesTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.25;

    ServicesTest() {
        ds::Log::SetEnabled(false);
        ds::PreferenceStore::OpenInstance(folder.path / "prefs.sqlite");
        options.dataFolder = folder.path;
        options.adFirstReadySeconds = 1.0;
        options.adReloadSeconds = 2.0;
        options.interstitialSeconds = 1.0;
        options.rewardedSeconds = 2.0;
        options.remoteFetchSeconds = 0.5;
        options.bannerLoadSeconds = 0.5;
        options.consentModeSeconds = 0.25;
        options.showConsentFormAtStart = false;
    }
    ~ServicesTest() override {
        ServicesSdk::Reset();
        ds::SystemInfo::SetUrlOpener(nullptr);
    }

    // Installs the local services with the current options and runs their set-up.
    LocalServices& StartLocal() {
        auto backend = std::make_unique<LocalServices>(options);
        LocalServices& ref = *backend;
        ServicesSdk::Install(std::move(backend));
        ref.Setup();
        return ref;
    }
    void StepSeconds(double seconds) { loop.StepSeconds(seconds, kFrame); }

    TempFolder folder;
    ds::TestLoop loop;
    LocalServicesOptions options;
};

}  // namespace game::testing
