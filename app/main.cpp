#include "app/CommandLine.h"

int main(int argc, char** argv) { return ds::app::RunFromCommandLine(argc, argv); }
