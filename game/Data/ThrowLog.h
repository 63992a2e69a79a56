#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Data/LevelData.h"

namespace game {

// The recipe of one painting: the level row as played, the seed of the global random generator
// at level start, the clocks the level began with, every frame's length and time scale, the
// pointer samples the can consumed, and the session's switches of the can and its painters.
// The simulation is deterministic for these, so a replay paints the same picture.
struct ThrowLog {
    // The format written; a log of a later format (or program version) is refused.
    static constexpr int kFormat = 1;
    // Refused beyond these (a long level at 60 frames a second lasts some thousand frames).
    static constexpr std::size_t kMaxFrames = 60 * 60 * 60;
    static constexpr std::size_t kMaxEvents = 20000;
    static constexpr int kMaxScreenSide = 8192;
    // The paint canvas's side, and the largest a replay paints (a print included).
    static constexpr int kMinCanvasSide = 16;
    static constexpr int kMaxCanvasSide = 8192;
    // The largest JSON text a reader inflates.
    static constexpr std::size_t kMaxTextBytes = 24u << 20;

    // The can controller's input in one frame, after its interface check.
    struct Sample {
        std::uint32_t frame = 0;
        float x = 0.0f;
        float y = 0.0f;
        // kPress and kRelease when the controller took a press or a release this frame.
        std::uint8_t flags = 0;
        static constexpr std::uint8_t kPress = 1;
        static constexpr std::uint8_t kRelease = 2;
        bool operator==(const Sample&) const = default;
    };
    // A run of frames of the same length and time scale.
    struct Steps {
        std::uint32_t count = 0;
        float delta = 0.0f;
        float timeScale = 1.0f;
        bool operator==(const Steps&) const = default;
    };
    // What the session did to the can and its painters.
    enum class EventKind : std::uint8_t {
        CanEnabled = 0,       // the can controller on or off (pause)
        PaintersEnabled = 1,  // the painters on or off (pause)
        Emitting = 2,         // the painters' emission switched (completion)
        GrabCollider = 3,     // the can's grab collider on or off
    };
    struct Event {
        std::uint32_t frame = 0;
        EventKind kind = EventKind::CanEnabled;
        bool value = false;
        // Raised outside the session's own frame step (a button, a routine): a replay applies
        // it before the frame instead.
        bool early = false;
        bool operator==(const Event&) const = default;
    };
    // The engine's clocks when the level's scene was built.
    struct Clock {
        double gameTime = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double fixedAccumulator = 0.0;
        long long frameCount = 0;
        bool operator==(const Clock&) const = default;
    };

    int format = kFormat;
    std::string version;
    int levelIndex = 0;
    LevelData level;
    std::string floor;
    std::string skin;
    // The remote switches the can read, by key.
    std::map<std::string, bool> remote;
    std::uint32_t seed = 0;
    // The side of the square paint canvas the level painted on.
    int canvasSize = 2000;
    int screenWidth = 0;
    int screenHeight = 0;
    Clock clock;
    // Frames from the scene's first to the capture of the painting.
    std::uint32_t frames = 0;
    std::vector<Steps> steps;
    // Samples whose position or flags changed; a frame without one repeats the last.
    std::vector<Sample> samples;
    std::vector<Event> events;

    // Compact JSON (nlohmann ordered, no white space).
    std::string ToJson() const;
    // Reads and checks a log; nullopt with a one-line reason for broken JSON, a later format
    // or version, or absurd values (all checked before the log is used).
    static std::optional<ThrowLog> FromJson(std::string_view text, std::string& error);

    // Whether version a is later than version b ("1.2.10" > "1.2.9"); unreadable parts count 0.
    static bool IsLaterVersion(std::string_view a, std::string_view b);
};

}  // namespace game
