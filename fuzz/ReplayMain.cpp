// Runs one fuzz harness once over every file of the folders or files named after it:
//   fuzz_replay PARSER FILE_OR_FOLDER...
// The normal build links every harness into this one program, so the harnesses keep compiling
// with the code they test and their seed corpora replay (under the sanitizers) in the suite.
#include "fuzz/ReplayHarnesses.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fuzz::ReplayHarness* FindHarness(const char* name) {
    for (std::size_t i = 0; i < fuzz::kReplayHarnessCount; ++i)
        if (std::strcmp(fuzz::kReplayHarnesses[i].name, name) == 0)
            return &fuzz::kReplayHarnesses[i];
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const fuzz::ReplayHarness* harness = argc > 1 ? FindHarness(argv[1]) : nullptr;
    if (harness == nullptr) {
        std::fprintf(stderr, "usage: fuzz_replay PARSER FILE_OR_FOLDER...\nparsers:");
        for (std::size_t i = 0; i < fuzz::kReplayHarnessCount; ++i)
            std::fprintf(stderr, " %s", fuzz::kReplayHarnesses[i].name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const fs::path named(argv[i]);
        std::error_code error;
        if (!fs::exists(named, error)) {
            std::fprintf(stderr, "fuzz_replay: %s does not exist\n", named.c_str());
            return 2;
        }
        if (!fs::is_directory(named)) {
            inputs.push_back(named);
            continue;
        }
        for (const auto& entry : fs::directory_iterator(named))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    // A corpus that went missing would otherwise pass without testing anything.
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz_replay: no inputs\n");
        return 2;
    }
    if (harness->initialize)
        harness->initialize(&argc, &argv);
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        if (in.bad()) {
            std::fprintf(stderr, "fuzz_replay: cannot read %s\n", input.c_str());
            return 2;
        }
        std::fprintf(stderr, "fuzz_replay: %s\n", input.c_str());
        harness->testOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "fuzz_replay: %s passed %zu inputs\n", harness->name, inputs.size());
    return 0;
}
