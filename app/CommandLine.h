#pragma once

namespace ds::app {

// Parses the command line and runs the game, a headless session or a one-shot dump.
int RunFromCommandLine(int argc, char** argv);

}  // namespace ds::app
