#include "game/Managers/LiveSessionServices.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/Core/Log.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Haptics.h"
#include "engine/Platform/Image.h"
#include "engine/Platform/ImageCodec.h"
#include "game/Managers/PlayerSettingsManager.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/Support/NVPManager.h"
#include "game/Support/RemoteConfigHelper.h"

namespace game {

namespace {

// Seconds from 1970 to the local date and time, the gallery's id rule.
std::int64_t LocalSecondsId() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

std::int64_t WriteGalleryPng(const ds::Image& image) {
    try {
        const std::filesystem::path folder = ds::DataFolder::Path() / "Gallery";
        std::filesystem::create_directories(folder);
        std::int64_t id = LocalSecondsId();
        // Two paintings within one second still get files of their own.
        while (std::filesystem::exists(folder / (std::to_string(id) + ".png"))) ++id;
        const std::vector<std::uint8_t> bytes = ds::ImageCodec::EncodePng(image);
        std::ofstream out(folder / (std::to_string(id) + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return 0;
        return id;
    } catch (const std::exception& e) {
        ds::Log::Error("Gallery: could not save the painting: {}", e.what());
        return 0;
    }
}

}  // namespace

bool LiveSessionServices::HasFacade() {
    return NVPManager::Instance() != nullptr;
}

bool LiveSessionServices::IsConnected() {
    NVPManager* facade = NVPManager::Instance();
    return facade != nullptr && facade->IsConnectedToTheInternet();
}

bool LiveSessionServices::IsRewardAdReady() {
    NVPManager* facade = NVPManager::Instance();
    return facade != nullptr && facade->IsRewardAdReady();
}

bool LiveSessionServices::ShowRewardingAd(const std::string& location,
                                          std::function<void(bool)> onComplete) {
    NVPManager* facade = NVPManager::Instance();
    return facade != nullptr && facade->ShowRewardingAd(location, std::move(onComplete));
}

void LiveSessionServices::ShowInterstitialAd(const std::string& location,
                                             std::function<void()> onContinue) {
    NVPManager* facade = NVPManager::Instance();
    if (facade == nullptr) {
        onContinue();
        return;
    }
    facade->ShowInterstitialAd(location, std::move(onContinue));
}

void LiveSessionServices::LogCustomEvent(const std::string& eventName, const EventParams& params) {
    NVPAnalyticsService::LogCustomEvent(eventName, params);
}

bool LiveSessionServices::GetRemoteBool(const std::string& key, bool fallback) {
    return RemoteConfigHelper::GetBool(key, fallback);
}

void LiveSessionServices::PlaySoundLevelComplete() {
    if (PlaySoundHook && PlayerSettingsManager::IsSoundOn())
        PlaySoundHook("levelComplete");
}

void LiveSessionServices::PlaySoundNewUnlock() {
    if (PlaySoundHook && PlayerSettingsManager::IsSoundOn())
        PlaySoundHook("newUnlock");
}

void LiveSessionServices::Vibrate() {
    if (PlayerSettingsManager::IsVibrationOn())
        ds::Haptics::Instance().Vibrate(std::chrono::milliseconds(400));
}

std::int64_t LiveSessionServices::SaveArtwork(int level, const ds::Image& image) {
    if (SaveArtworkHook)
        return SaveArtworkHook(level, image);
    return WriteGalleryPng(image);
}

}  // namespace game
