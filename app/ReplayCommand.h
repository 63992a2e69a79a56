#pragma once

#include <string>

namespace CLI {
class App;
}

namespace ds::app {

// `dripswing replay FILE.png`: re-simulates a gallery painting from the throw log it carries.
struct ReplayOptions {
    std::string file;
    std::string out;
    int scale = 1;
    std::string timelapse;
    int fps = 15;
    double seconds = 6.0;
    // Print "progress F" lines (F from 0 to 1) for a caller showing a bar.
    bool progress = false;
};

// Adds the subcommand to the command line; its options land in `options`.
CLI::App& AddReplayCommand(CLI::App& cli, ReplayOptions& options);

// Runs it: 0 when written, 2 (with a one-line reason) for a picture that cannot be replayed
// or bad options, 1 when the output cannot be written.
int RunReplay(const ReplayOptions& options);

}  // namespace ds::app
