#!/usr/bin/env bash
# Builds the libraries and the demo application (release preset) and runs the demo in the current
# directory. Arguments go to the demo: a directory to write into instead, or --help.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
echo "Building the libraries and the demo (release preset)..."
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target loma-demo)
echo
exec "$root/build/release/examples/loma-demo" "$@"
