#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ds {

// A program run beside the game without a shell (the arguments go to it as they are): the
// lines it writes to its standard output and its exit code come back on the main thread. Heavy
// one-off work runs in such a process of the game's own, off the main thread and with engine
// state of its own.
class ChildProcess {
public:
    using LineHandler = std::function<void(const std::string& line)>;
    // The exit code, or -1 when the program could not start or was ended by a signal.
    using ExitHandler = std::function<void(int code)>;

    // Starts argv[0] with argv; null (and onExit is never called) when it cannot start.
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& argv,
                                               LineHandler onLine, ExitHandler onExit);
    // Ends a program still running (it is ours) and waits for it; no handler runs after this.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Running() const;
    // The running game's own executable.
    static std::filesystem::path SelfExecutable();

private:
    struct Shared;
    ChildProcess() = default;
    std::shared_ptr<Shared> shared;
};

}  // namespace ds
