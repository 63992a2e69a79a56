#include "app/CommandLine.h"

// Sanitizer builds: the GL driver and fontconfig keep process-lifetime allocations that the
// leak checker cannot attribute; memory errors are still caught.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    return ds::app::RunFromCommandLine(argc, argv);
}
