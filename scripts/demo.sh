#!/usr/bin/env bash
# Builds and runs the demo application.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/examples/loma-demo ]; then
  exec build/release/examples/loma-demo "$@"
fi
echo "The demo application is not part of this version yet; the libraries and tests are built."
