#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace ds::app {

int RunFromCommandLine(int argc, char** argv) {
    CLI::App cli{"Drip Swing: swing the paint can, drip the paint, fill your gallery."};
    cli.set_version_flag("--version", std::string("dripswing ") + DRIPSWING_VERSION);
    CLI11_PARSE(cli, argc, argv);
    std::cout << "dripswing " << DRIPSWING_VERSION << "\n";
    return 0;
}

}  // namespace ds::app
