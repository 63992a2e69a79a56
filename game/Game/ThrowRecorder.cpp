/*
 * Records what a level's painting depends on (random seed, clock, frame times, input, switches)
 * and feeds it back in a replay. BeginLevel picks the mode: Replay when a log is pending,
 * otherwise Record. While recording, CanInput and NoteEvent write into the log and FinishRecording
 * turns it into JSON; in a replay, CanInput and ReplayEvents read from it instead. Frames are
 * counted from the clock saved at the start, and passing a limit spoils the recording until the
 * next BeginLevel.
 */
#include "game/Game/ThrowRecorder.h"

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Screen.h"
#include "engine/Core/Time.h"
#include "game/Game/PaintTuning.h"

namespace game {

namespace {

constexpr std::string_view kRemoteKeys[] = {PaintTuning::kBucketSpeed1, PaintTuning::kBucketSpeed2,
                                            PaintTuning::kBucketSpeed3, PaintTuning::kRopeShort,
                                            PaintTuning::kEnhancedFtue};

}  // namespace

ThrowRecorder& ThrowRecorder::Instance() {
    static ThrowRecorder recorder;
    return recorder;
}

// The log stays pending after a level begins, so later levels replay it too until a null log is
// passed.
void ThrowRecorder::PrepareReplay(std::shared_ptr<const ThrowLog> log, int scale) {
    pendingReplay = std::move(log);
    pendingScale = scale;
}

void ThrowRecorder::BeginLevel() {
    levelSerial += 1;
    framesNoted = 0;
    overflowed = false;
    inSessionStep = false;
    lastSessionStep = -1;
    sampleCursor = 0;
    eventCursor[0] = eventCursor[1] = 0;
    if (pendingReplay) {
        mode = Mode::Replay;
        replay = pendingReplay;
        canvasScale = pendingScale;
        ds::Random::InitState(replay->seed);
        return;
    }
    mode = Mode::Record;
    replay.reset();
    recording = ThrowLog{};
    recording.version = DRIPSWING_VERSION;
    // Draws a seed and restarts the generator from it at once, so a replay that loads the same
    // seed gets the same sequence.
    recording.seed = ds::Random::NextUInt();
    ds::Random::InitState(recording.seed);
    if (ds::Engine::Exists()) {
        const ds::Engine::ClockState c = ds::Engine::Instance().SaveClock();
        recording.clock = {c.gameTime, c.unscaledTime, c.fixedTime, c.fixedAccumulator,
                           c.frameCount};
    }
    recording.screenWidth = ds::Screen::Width();
    recording.screenHeight = ds::Screen::Height();
    for (std::string_view key : kRemoteKeys)
        recording.remote[std::string(key)] = PaintTuning::GetBool(key, false);
    recording.steps.reserve(64);
    recording.samples.reserve(kReservedFrames);
    recording.events.reserve(kReservedEvents);
}

void ThrowRecorder::Stop(std::uint64_t serial) {
    // A late Stop from an earlier level carries an old serial and must not end the current one.
    if (serial != levelSerial)
        return;
    mode = Mode::Off;
    replay.reset();
}

const ThrowLog& ThrowRecorder::Log() const {
    return replay ? *replay : recording;
}

std::uint32_t ThrowRecorder::FrameIndex() const {
    // With a saved count of 100, frame 101 has index 0; frame 100 itself would give -1 and is
    // clamped to 0. A replay counts from the recorded clock, so the engine's frame count has to
    // run as it did then.
    const long long index = ds::Time::FrameCount() - Log().clock.frameCount - 1;
    return static_cast<std::uint32_t>(std::clamp<long long>(index, 0, 0xFFFFFFFFll));
}

void ThrowRecorder::NoteFrame() {
    if (mode != Mode::Record || overflowed)
        return;
    const long long index = FrameIndex();
    if (index >= static_cast<long long>(ThrowLog::kMaxFrames)) {
        overflowed = true;
        ds::Log::Warning("ThrowLog: the level ran past {} frames; it will not be replayable",
                         ThrowLog::kMaxFrames);
        return;
    }
    const float delta = ds::Time::UnscaledDeltaTime();
    const float scale = ds::Time::FrameTimeScale();
    // Safe to call repeatedly in a frame, as noted frames are passed over. With framesNoted 5 and
    // index 7 it adds frames 5, 6 and 7 with the current delta; equal neighbours share one entry
    // with a higher count.
    for (; framesNoted <= index; ++framesNoted) {
        std::vector<ThrowLog::Steps>& steps = recording.steps;
        if (!steps.empty() && steps.back().delta == delta && steps.back().timeScale == scale)
            steps.back().count += 1;
        else
            steps.push_back({1, delta, scale});
    }
}

ThrowLog::Sample ThrowRecorder::CanInput(const ThrowLog::Sample& live) {
    if (mode == Mode::Record) {
        NoteFrame();
        if (overflowed)
            return live;
        ThrowLog::Sample s = live;
        s.frame = FrameIndex();
        std::vector<ThrowLog::Sample>& samples = recording.samples;
        // A resting pointer without flags adds no samples; the replay holds the last position
        // instead.
        const bool same = !samples.empty() && samples.back().x == s.x && samples.back().y == s.y;
        if (!same || s.flags != 0)
            samples.push_back(s);
        return live;
    }
    if (mode != Mode::Replay)
        return live;
    const std::vector<ThrowLog::Sample>& samples = replay->samples;
    const std::uint32_t frame = FrameIndex();
    // Moves to the newest sample at or before this frame. The cursor never goes back, so frames
    // must be asked for in rising order.
    while (sampleCursor + 1 < samples.size() && samples[sampleCursor + 1].frame <= frame)
        ++sampleCursor;
    if (samples.empty() || samples[sampleCursor].frame > frame)
        return {frame, live.x, live.y, 0};
    ThrowLog::Sample s = samples[sampleCursor];
    // Flags belong to the frame they were recorded on; clearing them keeps a held position from
    // repeating them.
    if (s.frame != frame)
        s.flags = 0;
    return s;
}

void ThrowRecorder::NoteEvent(ThrowLog::EventKind kind, bool value) {
    if (mode != Mode::Record || overflowed)
        return;
    NoteFrame();
    if (recording.events.size() >= ThrowLog::kMaxEvents) {
        overflowed = true;
        return;
    }
    const std::uint32_t frame = FrameIndex();
    // Events outside the session step are marked early. If this frame's step is already over, they
    // count for the next one: after the step of frame 12, an event is stored as early on frame 13.
    if (inSessionStep)
        recording.events.push_back({frame, kind, value, false});
    else
        recording.events.push_back(
            {lastSessionStep == frame ? frame + 1 : frame, kind, value, true});
}

void ThrowRecorder::SetInSessionStep(bool inStep) {
    inSessionStep = inStep;
    if (!inStep)
        lastSessionStep = FrameIndex();
}

void ThrowRecorder::ReplayEvents(std::uint32_t frame, bool early,
                                 const std::function<void(const ThrowLog::Event&)>& apply) {
    if (mode != Mode::Replay)
        return;
    // Early and other events share one list but have a cursor each, so one pass does not use up
    // the other's events. Entries from frames already gone by are skipped without being applied.
    std::size_t& cursor = eventCursor[early ? 1 : 0];
    const std::vector<ThrowLog::Event>& events = replay->events;
    while (cursor < events.size() && events[cursor].frame <= frame) {
        const ThrowLog::Event& e = events[cursor++];
        if (e.early == early && e.frame == frame)
            apply(e);
    }
}

std::string ThrowRecorder::FinishRecording() {
    if (mode != Mode::Record)
        return {};
    // Must come before the mode changes, because NoteFrame does nothing outside Record.
    NoteFrame();
    mode = Mode::Off;
    if (overflowed)
        return {};
    recording.frames = static_cast<std::uint32_t>(framesNoted);
    // Switches made after the painting's last frame did not touch it.
    std::erase_if(recording.events,
                  [&](const ThrowLog::Event& e) { return e.frame >= recording.frames; });
    return recording.ToJson();
}

}  // namespace game
