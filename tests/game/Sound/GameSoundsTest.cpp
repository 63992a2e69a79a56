/*
 * Checks the shipped sound list and its audio files, then the list parser on small JSON texts.
 * ReadAsset loads the shipped JSON, GameSounds::FromJson turns it into clips, and ReadWav decodes
 * each clip so that its format, length and loudness can be measured. Problems in a WAV file come
 * back as text in the result instead of stopping the reader with an exception.
 */
#include "game/Sound/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = DRIPSWING_ASSET_DIR;

// A 16-bit PCM WAV file as the test reads it; empty error when it is well formed.
struct Wav {
    // A later problem overwrites an earlier one, and fields may be filled even when this is set,
    // so test it before using them.
    std::string error;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
};

// Reads a little-endian number of up to 4 bytes, starting from the highest byte: 0x44 0xAC gives
// 0xAC44, which is 44100. The caller must make sure that the bytes exist.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

Wav ReadWav(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(file)), {});
    Wav wav;
    // The length test comes first so that the two comparisons stay inside the buffer.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        wav.error = "not a RIFF WAVE file";
        return wav;
    }
    // The RIFF size leaves out its own 8-byte header, so a 1044-byte file must state 1036.
    if (Le(b, 4, 4) + 8 != b.size())
        wav.error = "RIFF size does not match the file";
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le(b, at + 4, 4);
        // Everything read from the chunk body below relies on this bound.
        if (at + 8 + size > b.size()) {
            wav.error = "chunk runs past the end";
            return wav;
        }
        // The last field read ends 24 bytes after the chunk start, that is 8 of header and 16 of
        // body, hence the minimum size.
        if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16) {
            wav.format = Le(b, at + 8, 2);
            wav.channels = Le(b, at + 10, 2);
            wav.rate = Le(b, at + 12, 4);
            wav.bits = Le(b, at + 22, 2);
            haveFormat = true;
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            // An odd last byte is left out: a size of 5 gives two samples.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
            }
            haveData = true;
        }
        // Chunks are padded to an even length, so a 5-byte body moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        wav.error = "missing fmt or data chunk";
    return wav;
}

// Parsing runs with exceptions off, so a missing or malformed file yields a discarded value
// instead of a throw.
json ReadAsset() {
    std::ifstream file(kAssets / (std::string(GameSounds::kAssetName) + ".json"));
    return json::parse(file, nullptr, false);
}

TEST(GameSoundsTest, AssetNamesTheSixEffectsOnce) {
    std::optional<GameSounds> sounds = GameSounds::FromJson(ReadAsset());
    ASSERT_TRUE(sounds);
    // A multiset keeps duplicates, which the counts below must see; names beyond the six would not
    // fail the test.
    std::multiset<std::string> names;
    for (const SoundClip& effect : sounds->soundEffects) names.insert(effect.name);
    for (const char* name : {"button", "tap", "artwork", "levelComplete", "newUnlock", "buyAlt"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

TEST(GameSoundsTest, EveryClipIsAShortGentleMonoWav) {
    std::optional<GameSounds> sounds = GameSounds::FromJson(ReadAsset());
    ASSERT_TRUE(sounds);
    for (const SoundClip& effect : sounds->soundEffects) {
        SCOPED_TRACE(effect.name);
        const fs::path path = kAssets / effect.clip;
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_LT(fs::file_size(path), 64u * 1024u);
        EXPECT_GT(effect.volume, 0.0f);
        EXPECT_LE(effect.volume, 1.0f);

        Wav wav = ReadWav(path);
        ASSERT_EQ(wav.error, "");
        EXPECT_EQ(wav.format, 1);  // PCM
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_TRUE(wav.rate == 44100 || wav.rate == 22050) << wav.rate;
        ASSERT_FALSE(wav.samples.empty());

        // One channel means one sample per frame, so 22050 samples at 44100 Hz last 0.5 s.
        const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 2.0);
        int peak = 0;
        // Widening to int first lets -32768 have a positive absolute value.
        for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Level relative to full scale: a peak of 16384 is about -6 dB and passes. A silent clip
        // gives minus infinity and fails the lower limit.
        const double peakDb = 20.0 * std::log10(peak / 32768.0);
        EXPECT_LT(peakDb, -3.0);
        EXPECT_GT(peakDb, -12.0);
        // Starting and ending at silence keeps playback free of clicks.
        EXPECT_LT(std::abs(wav.samples.front()), 64);
        EXPECT_LT(std::abs(wav.samples.back()), 64);
    }
}

TEST(GameSoundsTest, ReadsEntriesAndSkipsNamelessOnes) {
    const json asset = json::parse(R"({"soundEffects": [
        {"name": "tap", "clip": "Sounds/tap.wav", "volume": 0.5},
        {"clip": "Sounds/nameless.wav"},
        {"name": "quiet"}
    ], "music": []})");
    // The entry without a name is dropped, so "quiet" moves up to index 1; it is kept with an
    // empty clip and full volume as defaults.
    std::optional<GameSounds> sounds = GameSounds::FromJson(asset);
    ASSERT_TRUE(sounds);
    ASSERT_EQ(sounds->soundEffects.size(), 2u);
    EXPECT_EQ(sounds->soundEffects[0].clip, "Sounds/tap.wav");
    EXPECT_FLOAT_EQ(sounds->soundEffects[0].volume, 0.5f);
    EXPECT_EQ(sounds->soundEffects[1].name, "quiet");
    EXPECT_EQ(sounds->soundEffects[1].clip, "");
    EXPECT_FLOAT_EQ(sounds->soundEffects[1].volume, 1.0f);

    // A wrong shape, at the top or under "soundEffects", gives no result at all rather than an
    // empty list.
    EXPECT_FALSE(GameSounds::FromJson(json::parse(R"({"soundEffects": {}})")));
    EXPECT_FALSE(GameSounds::FromJson(json::array()));
}

}  // namespace
}  // namespace game
