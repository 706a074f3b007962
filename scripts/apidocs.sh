#!/usr/bin/env bash
# Builds the API reference of the installed public headers with Doxygen and says where it is:
#   scripts/apidocs.sh [PRESET]   (default: debug) writes build/PRESET/apidocs/html/index.html
# It fails, listing them, when Doxygen warns. Build jobs follow CMAKE_BUILD_PARALLEL_LEVEL when set.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target apidocs
