#!/usr/bin/env bash
# Installs what is missing, builds the ci preset (warnings as errors, ASan+UBSan) and runs every
# test; then compiles every fuzz harness with clang and libFuzzer (the fuzz preset) so they keep
# building. Running the fuzzers stays manual (fuzz/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset ci
cmake --build --preset ci -j"$(nproc)"
ctest --preset ci -j"$(nproc)"
cmake --preset fuzz
cmake --build --preset fuzz -j"$(nproc)"
