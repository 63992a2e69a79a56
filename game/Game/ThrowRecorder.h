#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/Data/ThrowLog.h"

namespace game {

// Keeps the throw log of the level being played, or plays one back. The game scene's builder
// starts a level with BeginLevel; the can controller passes its input through CanInput, the
// session notes every frame and its switches of the can, and the capture of the finished
// painting ends the recording. While a replay is prepared, the same calls hand back what the
// log holds instead, so the scene repeats the level frame by frame.
class ThrowRecorder {
public:
    // Samples, runs and events kept before a level needs more (a few minutes of play).
    static constexpr std::size_t kReservedFrames = 36000;
    static constexpr std::size_t kReservedEvents = 512;

    static ThrowRecorder& Instance();

    // The next level that begins plays back `log` (null: record again) on a canvas
    // `canvasScale` times the game's in each direction.
    void PrepareReplay(std::shared_ptr<const ThrowLog> log, int canvasScale = 1);
    // The canvas scale of the replay (1 while recording).
    int CanvasScale() const { return Replaying() ? canvasScale : 1; }
    // At the start of a level's scene, before anything draws a random number: a replay seeds
    // the global generator from its log; otherwise a new seed is drawn, applied and recorded
    // with the clocks, the screen and the remote switches the can reads.
    void BeginLevel();
    // Neither recording nor replaying: the level `serial` is over (a later level is left be).
    void Stop(std::uint64_t serial);
    // Counts BeginLevel calls; the session notes its level's number.
    std::uint64_t LevelSerial() const { return levelSerial; }

    bool Recording() const { return mode == Mode::Record; }
    bool Replaying() const { return mode == Mode::Replay; }
    // The log being recorded, or the one played back.
    const ThrowLog& Log() const;
    // The recording's level row, floor and skin; set by the session once it has set them up.
    ThrowLog& RecordingLog() { return recording; }
    // Frames since the level's scene was built (0 in its first frame).
    std::uint32_t FrameIndex() const;

    // Notes this frame's length and time scale (once per frame; later calls do nothing).
    void NoteFrame();
    // The can controller's input this frame: recorded as given, or in a replay the logged one.
    ThrowLog::Sample CanInput(const ThrowLog::Sample& live);
    // A switch the session made on the can or its painters.
    void NoteEvent(ThrowLog::EventKind kind, bool value);
    // True while the session runs its own frame step (events then are not early). An event
    // outside it belongs before the frame, or before the next one once the step has run.
    void SetInSessionStep(bool inStep);

    // In a replay: hands frame's logged events, early or not, to apply (once each). Early ones
    // go in before their frame runs; the others in the session's step of the frame.
    void ReplayEvents(std::uint32_t frame, bool early,
                      const std::function<void(const ThrowLog::Event&)>& apply);

    // Ends the recording at the capture of the painting: the log as JSON, or empty when nothing
    // was recorded (or the level ran past the log's limits).
    std::string FinishRecording();

private:
    enum class Mode { Off, Record, Replay };

    Mode mode = Mode::Off;
    std::uint64_t levelSerial = 0;
    std::shared_ptr<const ThrowLog> replay;
    std::shared_ptr<const ThrowLog> pendingReplay;
    int canvasScale = 1;
    int pendingScale = 1;
    ThrowLog recording;
    long long framesNoted = 0;
    bool overflowed = false;
    bool inSessionStep = false;
    long long lastSessionStep = -1;
    std::size_t sampleCursor = 0;
    std::size_t eventCursor[2] = {0, 0};
};

}  // namespace game
