#pragma once

#include "engine/Core/Routine.h"
#include "engine/Drive/DriveScript.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace ds {

class Engine;

// Plays a drive script against the live game: waits for scenes and widgets, taps, drags and
// types through the engine's input as a player would, and checks what the screen shows. The
// first command that cannot be carried out ends the run with exit code 1 and one message.
class UIDriver {
public:
    // `name` is how messages call the script (its file name).
    UIDriver(DriveScript script, std::string name);
    ~UIDriver();
    UIDriver(const UIDriver&) = delete;
    UIDriver& operator=(const UIDriver&) = delete;

    // Starts the script on the engine's routines; it advances with the frames.
    void Start(Engine& engine);
    // The script reached its end, a quit, or a failure.
    bool Finished() const;
    // 0 when the script ran through or quit, 1 when a command failed.
    int ExitCode() const { return Failure().empty() ? 0 : 1; }
    // "FILE:LINE: COMMAND: why", or empty.
    const std::string& Failure() const;

private:
    Routine Run();
    Routine Execute(const DriveCommand& command);
    // Waits until `problem` returns empty, or fails with its last answer after the time-out.
    Routine WaitUntilResolved(const DriveCommand& command, std::function<std::string()> problem);
    // Waits for game time to pass; fails when it stands still for the default time-out.
    Routine WaitGameSeconds(const DriveCommand& command);
    Routine Tap(const DriveCommand& command);
    // Holds the pointer down while it follows `path` (0 to 1) for `seconds` of real time.
    Routine Gesture(std::function<glm::vec2(double)> path, double seconds);
    Routine Key(const DriveCommand& command);
    Routine Shot(const DriveCommand& command);
    void DumpPrefs(const DriveCommand& command);
    // Runs a registered debug command: `debug NAME [ARG]`.
    void RunDebugCommand(const DriveCommand& command);
    void ExpectText(const DriveCommand& command);
    void Fail(const DriveCommand& command, const std::string& why);

    DriveScript script;
    std::string scriptName;
    RoutineHandle routine;
    bool done = false;
    std::string failure;
    // The failure when the routine ended without finishing (it threw, or was stopped).
    std::string stopped;
};

}  // namespace ds
