/*
 * Drives QuitRequest through real signals and through a direct request, checking the flag, the
 * exit code and that the first request wins. The state is shared by the whole process, so it is
 * reset before each case.
 */
#include "engine/Platform/QuitRequest.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ds {
namespace {

TEST(QuitRequestTest, SignalsAndTheWindowAskToQuitWithTheirExitCodes) {
    QuitRequest::InstallSignalHandlers();
    // The codes follow the shell convention of 128 plus the signal number: SIGTERM is 15, giving
    // 143, and SIGINT is 2, giving 130.
    const std::pair<int, int> signals[] = {{SIGTERM, 143}, {SIGINT, 130}};
    for (const auto& [number, code] : signals) {
        QuitRequest::Reset();
        EXPECT_FALSE(QuitRequest::Pending());
        raise(number);
        EXPECT_TRUE(QuitRequest::Pending()) << number;
        EXPECT_EQ(QuitRequest::ExitCode(), code);
        QuitRequest::Request(0);
        EXPECT_EQ(QuitRequest::ExitCode(), code) << "the first request holds";
    }
    QuitRequest::Reset();
    QuitRequest::Request(0);
    EXPECT_TRUE(QuitRequest::Pending());
    EXPECT_EQ(QuitRequest::ExitCode(), 0);
    QuitRequest::Reset();
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);

    // A run that does not end on the first signal ends on the second.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Runs in a child because the second signal must kill the process; reaching _exit(0) would
    // mean it was swallowed.
    if (child == 0) {
        QuitRequest::InstallSignalHandlers();
        raise(SIGTERM);
        raise(SIGTERM);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

}  // namespace
}  // namespace ds
