/*
 * Tests clip length parsing, the playing state and channels of audio sources, and the process-wide
 * audio device. The sound files for most tests are built in memory byte by byte, so their exact
 * length is known from the frame count and rate. The source tests use a device without output and
 * step the loop by hand, then compare the device's record of starts with what was played.
 */
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/ClipLength.h"
#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace ds;

namespace {

// Appends the low bytes first, as WAV and Ogg store numbers: 22050 (0x5622) in two bytes becomes
// 22 56. With at most 8 bytes the shift stays below the 64 bits of v.
void PutLe(std::vector<std::uint8_t>& b, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Goes by strlen, so the terminating zero is not written; the four-letter tags must take exactly
// four bytes.
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + std::strlen(tag));
}

// A 16-bit PCM WAV of silence.
std::vector<std::uint8_t> Wav(int rate, int channels, int frames) {
    // Two bytes per sample and channel: 11025 mono frames make 22050 bytes, half a second at 44100
    // bytes a second.
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    // The size of what follows this field: 4 for WAVE, 8 + 16 for the fmt chunk and 8 for the data
    // header make 36, plus the samples.
    PutLe(b, 36 + data, 4);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutLe(b, 16, 4);
    // Format 1 is plain PCM. The fields after it must agree with each other: channels, rate, bytes
    // per second, bytes per frame, bits per sample.
    PutLe(b, 1, 2);
    PutLe(b, static_cast<std::uint64_t>(channels), 2);
    PutLe(b, static_cast<std::uint64_t>(rate), 4);
    PutLe(b, static_cast<std::uint64_t>(rate * channels * 2), 4);
    PutLe(b, static_cast<std::uint64_t>(channels * 2), 2);
    PutLe(b, 16, 2);
    PutTag(b, "data");
    PutLe(b, data, 4);
    b.resize(b.size() + data, 0);
    return b;
}

// One Ogg page holding `packet` whole; enough of the format for the headers that give a length.
void OggPage(std::vector<std::uint8_t>& b, std::uint64_t granule,
             const std::vector<std::uint8_t>& packet) {
    PutTag(b, "OggS");
    b.push_back(0);  // version
    b.push_back(0);  // flags
    PutLe(b, granule, 8);
    PutLe(b, 1, 4);  // serial
    PutLe(b, 0, 4);  // sequence
    PutLe(b, 0, 4);  // checksum (not checked)
    b.push_back(1);  // one segment
    // The one segment length holds the whole packet, so it must stay below 255: that value would
    // mean the packet goes on in another segment.
    b.push_back(static_cast<std::uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

std::vector<std::uint8_t> Ogg(int rate, std::uint64_t lastGranule, bool trailingOpenPage) {
    // Packet type 1 marks the Vorbis identification header. The fields written here take 16 bytes,
    // and the resize pads them to the header's full 30.
    std::vector<std::uint8_t> id{1};
    PutTag(id, "vorbis");
    PutLe(id, 0, 4);                                 // version
    id.push_back(1);                                 // channels
    PutLe(id, static_cast<std::uint64_t>(rate), 4);  // sample rate
    id.resize(30, 0);
    std::vector<std::uint8_t> b;
    OggPage(b, 0, id);
    // The granule position counts the samples finished by the end of the page, so 24000 at 48000
    // Hz is 0.5 s. The packet's content is mere filler.
    OggPage(b, lastGranule, std::vector<std::uint8_t>(20, 0x55));
    // An all-ones granule means that no packet ends on this page. The length must come from the
    // page before it: 88200 / 44100 = 2 s.
    if (trailingOpenPage)
        OggPage(b, ~std::uint64_t{0}, std::vector<std::uint8_t>(10, 0x55));
    return b;
}

TEST(ClipLengthTest, ReadsWavAndOggLengthsAndRefusesAnythingElse) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::optional<double> seconds;
    };
    std::vector<std::uint8_t> truncated = Wav(22050, 1, 100);
    // Cuts inside the fmt chunk, whose body runs from byte 20 to 36, so there is no data chunk to
    // measure.
    truncated.resize(30);
    const std::vector<Case> cases{
        {"mono wav", Wav(22050, 1, 11025), 0.5},
        {"stereo wav", Wav(44100, 2, 4410), 0.1},
        {"ogg", Ogg(48000, 24000, false), 0.5},
        {"ogg ending on a page with no finished packet", Ogg(44100, 88200, true), 2.0},
        {"truncated wav", truncated, std::nullopt},
        {"text", {'h', 'e', 'l', 'l', 'o'}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<double> seconds = ClipLengthSeconds(c.bytes);
        // Stops at a mismatch, so the expected value dereferenced below is known to exist whenever
        // a length was returned.
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
        if (seconds) {
            EXPECT_NEAR(*seconds, *c.seconds, 1e-9);
        }
    }
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The length becomes whole frames: 0.5 s gives 11025, and a fraction of a frame is cut off.
    std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
        return AudioClip::FromBytes(name, Wav(22050, 1, static_cast<int>(seconds * 22050)), device);
    }

    // Declared before loop and therefore destroyed after it, as the sources made in the tests
    // refer to this device.
    AudioDevice device{AudioDevice::Output::None};
    TestLoop loop;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOnTheFrameClock) {
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>(device);
    source.clip = Clip("half", 0.5);
    source.volume = 0.4f;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // The two steps bracket the clip's end at 0.5 s: still playing at 0.45, finished by 0.55.
    loop.StepSeconds(0.45);
    EXPECT_TRUE(source.isPlaying());
    loop.StepSeconds(0.1);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    // Four times the clip's length, so without looping it would have ended long before.
    loop.StepSeconds(2.0);
    EXPECT_TRUE(source.isPlaying()) << "a looping clip plays until stopped";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // Two records for two Play calls: neither the repeats of the loop nor Stop adds one.
    const std::vector<AudioPlayEvent> played = device.Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "half");
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_FALSE(played[0].loop);
    EXPECT_TRUE(played[1].loop);
    EXPECT_FALSE(played[0].audible) << "no output: recorded only";
}

TEST_F(AudioSourceTest, DisablingStopsAndDestroyingFreesTheChannel) {
    GameObject& object = GameObject::Create("Speakers");
    auto& first = object.AddComponent<AudioSource>(device);
    auto& second = object.AddComponent<AudioSource>(device);
    // Both sources share one clip, which shows that channels belong to sources and not to clips.
    first.clip = second.clip = Clip("long", 1.0);
    first.Play();
    second.Play();
    EXPECT_NE(first.channel(), second.channel());

    second.SetEnabled(false);
    EXPECT_FALSE(second.isPlaying());
    second.Play();
    EXPECT_FALSE(second.isPlaying()) << "a disabled player does not start";
    // Still the two starts from above; the refused one leaves no record.
    EXPECT_EQ(device.Played().size(), 2u);

    // Read before the destroy, as first must not be used afterwards. The step then lets the
    // removal take effect before the third source asks for a channel.
    const int freed = first.channel();
    GameObject::Destroy(first);
    loop.Step();
    auto& third = object.AddComponent<AudioSource>(device);
    third.clip = Clip("short", 0.1);
    third.Play();
    EXPECT_EQ(third.channel(), freed);
}

TEST_F(AudioSourceTest, RefusesClipsThatAreNotSound) {
    const std::vector<std::uint8_t> text{'n', 'o', 'p', 'e'};
    // Bytes that are not sound and a file that does not exist both end in a null clip.
    EXPECT_EQ(AudioClip::FromBytes("text", text, device), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/no-such-clip.wav", device), nullptr);
}

// The process device under the tests' dummy driver: either the output opens and clips are
// decoded, or it does not and starts are still recorded; either way a play is not lost.
TEST(AudioDeviceTest, SystemOutputOpensOrFallsBackToRecording) {
    TestLoop loop;
    AudioDevice& device = AudioDevice::Instance();
    // This device is shared by the whole process, so records are cleared first for the count of 1
    // to hold, and again at the end for later tests.
    device.ClearPlayed();
    std::shared_ptr<AudioClip> clip = AudioClip::Load("Sounds/tap.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.02);
    // A decoded chunk is expected exactly when the output opened; the length is known in both
    // cases.
    EXPECT_EQ(clip->chunk() != nullptr, device.HasOutput());

    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = clip;
    source.Play();
    ASSERT_EQ(device.Played().size(), 1u);
    EXPECT_EQ(device.Played()[0].clip, "Sounds/tap.wav");
    EXPECT_EQ(device.Played()[0].audible, device.HasOutput());
    device.ClearPlayed();
}

}  // namespace
