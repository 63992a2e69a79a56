#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// One harness as the replay program calls it: libFuzzer's two entry points under the
// harness's own names (the build renames them per harness), and the parser's name.
struct ReplayHarness {
    const char* name;
    int (*testOneInput)(const std::uint8_t* data, std::size_t size);
    // Null when the harness has no set-up.
    int (*initialize)(int* argc, char*** argv);
};

// Every harness of fuzz/, listed by the build (ReplayHarnesses.cpp.in).
extern const ReplayHarness kReplayHarnesses[];
extern const std::size_t kReplayHarnessCount;

}  // namespace fuzz
