#pragma once

#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Screen.h"
#include "engine/Platform/Haptics.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/EventSystem.h"
#include "game/Managers/AudioManager.h"
#include "tests/game/Data/ProgressFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::test {

// A fresh preference file, a frame loop with pointer routing, and empty records of the sounds
// and haptics played.
class SoundFixture : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        ds::Screen::SetSize(540, 960);
        loop.engine().AddSystem(std::make_unique<ds::EventSystem>());
        ds::AudioDevice::Instance().ClearPlayed();
        ds::Haptics::Instance().ClearPlayed();
    }
    void TearDown() override {
        ds::AudioDevice::Instance().ClearPlayed();
        ds::Haptics::Instance().ClearPlayed();
        ProgressFixture::TearDown();
    }

    // The clip asset names started so far, in order.
    static std::vector<std::string> PlayedClips() {
        std::vector<std::string> names;
        for (const ds::AudioPlayEvent& e : ds::AudioDevice::Instance().Played())
            names.push_back(e.clip);
        return names;
    }
    static std::vector<ds::HapticKind> PlayedHaptics() {
        std::vector<ds::HapticKind> kinds;
        for (const ds::HapticEvent& e : ds::Haptics::Instance().Played()) kinds.push_back(e.kind);
        return kinds;
    }

    ds::TestLoop loop;
};

}  // namespace game::test
