/*
 * Runs a program with its standard output tied to a pipe and reports back through the main thread.
 * Start spawns it and hands the pipe's read end to a reader thread, which splits the output into
 * lines, waits for the exit and posts both to the MainThreadQueue. The destructor silences the
 * handlers, ends the program and joins the reader.
 */
#include "engine/Platform/ChildProcess.h"

#include "engine/Core/Log.h"
#include "engine/Core/MainThreadQueue.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

extern char** environ;

namespace ds {

// State used by both the owner and the reader thread, which each hold a reference to it.
struct ChildProcess::Shared {
    pid_t pid = -1;
    int readEnd = -1;
    std::thread reader;
    // Cleared when the owner goes: handlers queued after that do nothing.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::atomic<bool> running{true};
};

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv,
                                                  LineHandler onLine, ExitHandler onExit) {
    if (argv.empty())
        return nullptr;
    int fds[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile; a stray copy of the
    // write end would hold back the end of the output. The duplicate made on standard output below
    // does not inherit the flag.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop would never see the end of the output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        Log::Error("ChildProcess: could not start {}", argv[0]);
        return nullptr;
    }
    std::unique_ptr<ChildProcess> process(new ChildProcess());
    process->shared = std::make_shared<Shared>();
    Shared& s = *process->shared;
    s.pid = pid;
    s.readEnd = fds[0];
    s.reader = std::thread([state = process->shared, alive = s.alive, onLine = std::move(onLine),
                            onExit = std::move(onExit)] {
        std::string pending;
        char buffer[4096];
        while (true) {
            const ssize_t n = read(state->readEnd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(n));
            // A read can stop in the middle of a line. After "a\nb" the line "a" is posted, and
            // "b" waits in pending for its newline.
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (onLine)
                    MainThreadQueue::Instance().Post([alive, onLine, line = std::move(line)] {
                        if (*alive)
                            onLine(line);
                    });
            }
        }
        int status = 0;
        int code = -1;
        // This also reaps the child. An end by signal fails WIFEXITED, so code stays -1.
        if (waitpid(state->pid, &status, 0) == state->pid && WIFEXITED(status))
            code = WEXITSTATUS(status);
        // Cleared before the exit is posted, so Running() is already false when onExit runs.
        state->running = false;
        if (onExit)
            MainThreadQueue::Instance().Post([alive, onExit, code] {
                if (*alive)
                    onExit(code);
            });
    });
    return process;
}

ChildProcess::~ChildProcess() {
    if (!shared)
        return;
    *shared->alive = false;
    if (shared->running)
        kill(shared->pid, SIGTERM);
    // Blocks until the output has ended and the child is reaped. The read end can be closed only
    // after this, since the reader uses it.
    if (shared->reader.joinable())
        shared->reader.join();
    close(shared->readEnd);
}

bool ChildProcess::Running() const {
    return shared && shared->running;
}

std::filesystem::path ChildProcess::SelfExecutable() {
    // With the error argument a failure gives an empty path instead of an exception.
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace ds
