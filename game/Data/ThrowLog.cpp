/*
 * Converts a throw recording to compact JSON and back, treating incoming text as unchecked.
 * FromJson limits the text size, parses it and passes the tree to Read, which fills a ThrowLog
 * field by field through small helpers that test presence, type and range. A failed test throws
 * Refused, and FromJson turns it into an error text and nullopt, so no half-filled log is
 * returned. Writer and reader share key names and array positions by hand, so a change to one
 * needs the same change in the other.
 */
#include "game/Data/ThrowLog.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// A refusal with its one-line reason.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json ColorJson(const ds::Color& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

// Returns a reference into the parsed tree, so the tree must outlive its use. The object test
// comes first, which lets callers pass a value of another type and get a refusal.
const Json& Member(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key))
        throw Refused(std::string("the replay data has no \"") + key + "\"");
    return object.at(key);
}

// Both bounds are inclusive. The finite test is separate because NaN compares false with either
// bound and would slip through the range test.
double Number(const Json& value, const char* what, double lo, double hi) {
    if (!value.is_number())
        throw Refused(std::string("the replay data's ") + what + " is not a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        throw Refused(std::string("the replay data has an absurd ") + what);
    return v;
}

// The range is checked as double before narrowing. A float written by ToJson is widened exactly,
// so this cast gives back the same float.
float Float(const Json& object, const char* key, double lo, double hi) {
    return static_cast<float>(Number(Member(object, key), key, lo, hi));
}

// A number written with a fraction or exponent, such as 5.0, is stored as floating point and
// refused here.
long long Integer(const Json& value, const char* what, long long lo, long long hi) {
    if (!value.is_number_integer())
        throw Refused(std::string("the replay data's ") + what + " is not a whole number");
    // Large unsigned values could turn negative when cast to a signed type. They are capped at
    // 2^62 instead, which still fits and lies above the 2^40 limit used for the frame count, so
    // the range test sees a large positive number.
    const long long v = value.is_number_unsigned()
                            ? static_cast<long long>(std::min<std::uint64_t>(
                                  value.get<std::uint64_t>(), std::uint64_t{1} << 62))
                            : value.get<long long>();
    if (v < lo || v > hi)
        throw Refused(std::string("the replay data has an absurd ") + what + " (" +
                      std::to_string(v) + ")");
    return v;
}

// The cast does not check anything itself, so the bounds passed in must fit an int.
int Int(const Json& object, const char* key, long long lo, long long hi) {
    return static_cast<int>(Integer(Member(object, key), key, lo, hi));
}

// The size is checked before the caller walks the elements, which bounds the work and memory a
// long list can cause.
const Json& Array(const Json& value, const char* what, std::size_t maxSize) {
    if (!value.is_array())
        throw Refused(std::string("the replay data's ") + what + " is not a list");
    if (value.size() > maxSize)
        throw Refused(std::string("the replay data has too many ") + what + " (" +
                      std::to_string(value.size()) + ")");
    return value;
}

// Array refuses more than four entries and the next test refuses fewer, so indexes 0 to 3 exist
// below. Each channel must lie in 0 to 1.
ds::Color ReadColor(const Json& object, const char* key) {
    const Json& a = Array(Member(object, key), key, 4);
    if (a.size() != 4)
        throw Refused(std::string("the replay data's ") + key + " is not a colour");
    return {
        static_cast<float>(Number(a[0], key, 0, 1)), static_cast<float>(Number(a[1], key, 0, 1)),
        static_cast<float>(Number(a[2], key, 0, 1)), static_cast<float>(Number(a[3], key, 0, 1))};
}

// The limit counts bytes, not characters, so text outside ASCII reaches it sooner.
std::string Text(const Json& object, const char* key, std::size_t maxLength) {
    const Json& v = Member(object, key);
    if (!v.is_string() || v.get_ref<const std::string&>().size() > maxLength)
        throw Refused(std::string("the replay data's ") + key + " is not a short text");
    return v.get<std::string>();
}

// Enums are written as their integer values, so renumbering an enumerator changes the meaning of
// recordings already saved.
Json LevelJson(const LevelData& l) {
    Json brushes = Json::array();
    for (float f : l.brushSizeList) brushes.push_back(f);
    return {{"levelNumber", l.levelNumber},
            {"levelType", static_cast<int>(l.levelType)},
            {"startColor", ColorJson(l.startColor)},
            {"endColor", ColorJson(l.endColor)},
            {"pickedStartColor", ColorJson(l.pickedStartColor)},
            {"pickedEndColor", ColorJson(l.pickedEndColor)},
            {"canvasColor", ColorJson(l.canvasColor)},
            {"canvasShape", static_cast<int>(l.canvasShape)},
            {"colorBlendDuration", l.colorBlendDuration},
            {"loopCount", l.loopCount},
            {"brushSizeList", brushes},
            {"splatterFrequency", l.splatterFrequency},
            {"splatterOffset", l.splatterOffset},
            {"baselineOffset", l.baselineOffset},
            {"numberOfHoles", l.numberOfHoles},
            {"colorCount", l.colorCount},
            {"colorpaletteid", l.colorpaletteid}};
}

LevelData ReadLevel(const Json& j) {
    if (!j.is_object())
        throw Refused("the replay data's level is not an object");
    LevelData l;
    l.levelNumber = Int(j, "levelNumber", -1000000000, 1000000000);
    // The range test runs before the cast. A level type numbered above 2 would need a wider bound
    // here, and canvasShape below has the same dependency with its limit of 14.
    l.levelType = static_cast<LevelType>(Int(j, "levelType", 0, 2));
    l.startColor = ReadColor(j, "startColor");
    l.endColor = ReadColor(j, "endColor");
    l.pickedStartColor = ReadColor(j, "pickedStartColor");
    l.pickedEndColor = ReadColor(j, "pickedEndColor");
    l.canvasColor = ReadColor(j, "canvasColor");
    l.canvasShape = static_cast<CanvasShape>(Int(j, "canvasShape", 0, 14));
    l.colorBlendDuration = Float(j, "colorBlendDuration", -1e6, 1e6);
    l.loopCount = Int(j, "loopCount", 0, 1000000);
    // At most 64 brush sizes are accepted. An empty list passes and leaves brushSizeList empty.
    for (const Json& f : Array(Member(j, "brushSizeList"), "brush sizes", 64))
        l.brushSizeList.push_back(static_cast<float>(Number(f, "brush size", 0, 1000)));
    l.splatterFrequency = Float(j, "splatterFrequency", 0, 1000);
    l.splatterOffset = Float(j, "splatterOffset", -10000, 10000);
    l.baselineOffset = Float(j, "baselineOffset", -10000, 10000);
    l.numberOfHoles = Int(j, "numberOfHoles", 0, 64);
    l.colorCount = Int(j, "colorCount", 0, 64);
    l.colorpaletteid = Int(j, "colorpaletteid", -1000000, 1000000);
    return l;
}

// Reads the frame number from entry[0], so callers check the entry's length first. The frame must
// be below frames and not below after; the caller picks after to allow or forbid repeats.
std::uint32_t FrameOf(const Json& entry, std::uint32_t frames, std::int64_t after) {
    const long long f = Integer(entry[0], "frame number", 0, static_cast<long long>(frames) - 1);
    if (f < after)
        throw Refused("the replay data's frames are out of order");
    return static_cast<std::uint32_t>(f);
}

ThrowLog Read(const Json& j) {
    if (!j.is_object())
        throw Refused("the replay data is not a JSON object");
    ThrowLog log;
    // Format and version are read before the rest, so a recording from a newer build is refused
    // with that reason rather than with a complaint about a field whose layout has changed.
    log.format = Int(j, "format", 1, 1000000);
    log.version = Text(j, "version", 64);
    if (log.format > ThrowLog::kFormat || ThrowLog::IsLaterVersion(log.version, DRIPSWING_VERSION))
        throw Refused("the replay was made by a newer version (" + log.version +
                      ") than this one (" DRIPSWING_VERSION ")");
    log.levelIndex = Int(j, "levelIndex", 0, 1000000000);
    log.level = ReadLevel(Member(j, "level"));
    log.floor = Text(j, "floor", 200);
    log.skin = Text(j, "skin", 200);
    const Json& remote = Member(j, "remote");
    // Limits the switches to 32, each with a name of at most 64 bytes and a true or false value.
    // An empty object is accepted.
    if (!remote.is_object() || remote.size() > 32)
        throw Refused("the replay data's remote switches are not an object");
    for (const auto& [key, value] : remote.items()) {
        if (!value.is_boolean() || key.size() > 64)
            throw Refused("the replay data's remote switch is not true or false");
        log.remote[key] = value.get<bool>();
    }
    // The bounds span the full unsigned 32-bit range, which is why the seed is read as a long long
    // rather than through Int.
    log.seed = static_cast<std::uint32_t>(Integer(Member(j, "seed"), "seed", 0, 0xFFFFFFFFll));
    log.canvasSize = Int(j, "canvas", ThrowLog::kMinCanvasSide, ThrowLog::kMaxCanvasSide);
    const Json& screen = Array(Member(j, "screen"), "screen", 2);
    if (screen.size() != 2)
        throw Refused("the replay data's screen is not a width and a height");
    log.screenWidth =
        static_cast<int>(Integer(screen[0], "screen width", 1, ThrowLog::kMaxScreenSide));
    log.screenHeight =
        static_cast<int>(Integer(screen[1], "screen height", 1, ThrowLog::kMaxScreenSide));
    const Json& clock = Array(Member(j, "clock"), "clock", 5);
    if (clock.size() != 5)
        throw Refused("the replay data's clock has the wrong length");
    log.clock.gameTime = Number(clock[0], "game time", 0, 1e9);
    log.clock.unscaledTime = Number(clock[1], "real time", 0, 1e9);
    log.clock.fixedTime = Number(clock[2], "fixed time", 0, 1e9);
    log.clock.fixedAccumulator = Number(clock[3], "fixed-step remainder", -1, 1);
    log.clock.frameCount = Integer(clock[4], "frame count", 0, 1ll << 40);
    // Must be read before the three lists below, which use it to limit their lengths or frame
    // numbers. It is at least 1, so frame 0 is valid in each recording that gets this far.
    log.frames = static_cast<std::uint32_t>(Integer(Member(j, "frames"), "frame count", 1,
                                                    static_cast<long long>(ThrowLog::kMaxFrames)));

    // Summed in 64 bits because each run may be as long as the whole recording. With 100000
    // frames, 100000 runs of 100000 would add up to 10000000000, which could wrap in 32 bits and
    // match by chance.
    std::uint64_t counted = 0;
    for (const Json& e : Array(Member(j, "steps"), "frame runs", log.frames)) {
        if (!e.is_array() || e.size() != 3)
            throw Refused("the replay data's frame run is not [count, delta, scale]");
        ThrowLog::Steps s;
        s.count = static_cast<std::uint32_t>(Integer(e[0], "frame run", 1, log.frames));
        s.delta = static_cast<float>(Number(e[1], "frame length", 0, 0.25));
        s.timeScale = static_cast<float>(Number(e[2], "time scale", 0, 100));
        counted += s.count;
        log.steps.push_back(s);
    }
    // Runs of 3 and 2 fit a recording of 5 frames; a total of 4 or 6 is refused, so the steps
    // cover each frame exactly once.
    if (counted != log.frames)
        throw Refused("the replay data's frame runs do not add up to its frames");
    // Starting at -1 makes 0 the lowest allowed first frame. Passing last + 1 then forces strictly
    // rising frames, so there is at most one sample per frame: after frame 3, another 3 is refused
    // and 4 is accepted.
    std::int64_t last = -1;
    for (const Json& e : Array(Member(j, "pointer"), "pointer samples", log.frames)) {
        if (!e.is_array() || e.size() != 4)
            throw Refused("the replay data's pointer sample is not [frame, x, y, flags]");
        ThrowLog::Sample s;
        s.frame = FrameOf(e, log.frames, last + 1);
        last = s.frame;
        s.x = static_cast<float>(Number(e[1], "pointer position", -1e6, 1e6));
        s.y = static_cast<float>(Number(e[2], "pointer position", -1e6, 1e6));
        s.flags = static_cast<std::uint8_t>(Integer(e[3], "pointer flags", 0, 3));
        log.samples.push_back(s);
    }
    // Events may share a frame, so last itself is the lower bound here: 3, 3 passes and 3, 2 is
    // refused. The reset is needed because last still holds the final pointer frame.
    last = 0;
    for (const Json& e : Array(Member(j, "events"), "session events", ThrowLog::kMaxEvents)) {
        if (!e.is_array() || e.size() != 4)
            throw Refused("the replay data's event is not [frame, kind, value, early]");
        ThrowLog::Event ev;
        ev.frame = FrameOf(e, log.frames, last);
        last = ev.frame;
        // Bounded to 0 to 3 before the cast, so adding an event kind with a higher number means
        // raising this limit.
        ev.kind = static_cast<ThrowLog::EventKind>(Integer(e[1], "event kind", 0, 3));
        if (!e[2].is_boolean() || !e[3].is_boolean())
            throw Refused("the replay data's event value is not true or false");
        ev.value = e[2].get<bool>();
        ev.early = e[3].get<bool>();
        log.events.push_back(ev);
    }
    return log;
}

}  // namespace

// Runs, samples and events are written as plain arrays without keys, which keeps long recordings
// short but makes the order of the values part of the format.
std::string ThrowLog::ToJson() const {
    Json remoteJson = Json::object();
    for (const auto& [key, value] : remote) remoteJson[key] = value;
    Json stepsJson = Json::array();
    for (const Steps& s : steps) stepsJson.push_back(Json::array({s.count, s.delta, s.timeScale}));
    Json samplesJson = Json::array();
    for (const Sample& s : samples)
        samplesJson.push_back(Json::array({s.frame, s.x, s.y, s.flags}));
    Json eventsJson = Json::array();
    for (const Event& e : events)
        eventsJson.push_back(Json::array({e.frame, static_cast<int>(e.kind), e.value, e.early}));
    const Json j = {{"format", format},
                    {"version", version},
                    {"levelIndex", levelIndex},
                    {"level", LevelJson(level)},
                    {"floor", floor},
                    {"skin", skin},
                    {"remote", remoteJson},
                    {"seed", seed},
                    {"canvas", canvasSize},
                    {"screen", Json::array({screenWidth, screenHeight})},
                    {"clock", Json::array({clock.gameTime, clock.unscaledTime, clock.fixedTime,
                                           clock.fixedAccumulator, clock.frameCount})},
                    {"frames", frames},
                    {"steps", stepsJson},
                    {"pointer", samplesJson},
                    {"events", eventsJson}};
    // An indent of -1 puts everything on one line. The replace handler substitutes invalid UTF-8
    // in names, where the default handler would throw. A NaN or infinite number is written as
    // null, which Number refuses on reading.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<ThrowLog> ThrowLog::FromJson(std::string_view text, std::string& error) {
    // Checked before parsing, so oversized text never gets a tree built from it.
    if (text.size() > kMaxTextBytes) {
        error = "the replay data is too large";
        return std::nullopt;
    }
    // With exceptions switched off, a syntax error gives a discarded value, which has to be tested
    // before use.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "the replay data is not valid JSON";
        return std::nullopt;
    }
    try {
        return Read(j);
    } catch (const Refused& e) {
        // Refused derives from std::exception, so its handler has to stand first for its message
        // to be passed on without the general prefix.
        error = e.what();
    } catch (const std::exception& e) {
        error = std::string("the replay data cannot be read: ") + e.what();
    }
    return std::nullopt;
}

// Compares dot-separated parts as numbers from the left, so "1.10" is later than "1.9", which a
// text comparison would get wrong. Equal versions are not later.
bool ThrowLog::IsLaterVersion(std::string_view a, std::string_view b) {
    const auto next = [](std::string_view& s) {
        long long v = 0;
        std::size_t i = 0;
        // Capping at 1000000000 after each digit keeps the next multiplication within long long,
        // however many digits the part has. Characters between the digits and the dot are skipped,
        // so "2-beta" counts as 2.
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            v = std::min(v * 10 + (s[i] - '0'), 1000000000ll);
        while (i < s.size() && s[i] != '.') ++i;
        // Drops the part together with its dot, or whatever is left when there is no dot. A
        // non-empty text loses at least one character, so the loop below ends.
        s.remove_prefix(std::min(i + 1, s.size()));
        return v;
    };
    // Runs until both texts are used up. The shorter one yields 0 for its missing parts, so "1.2"
    // equals "1.2.0" while "1.2.1" is later than "1.2".
    while (!a.empty() || !b.empty()) {
        const long long x = next(a), y = next(b);
        if (x != y)
            return x > y;
    }
    return false;
}

}  // namespace game
