#!/usr/bin/env bash
# Builds the libraries and the demo application (release preset) and runs the demo in the current
# directory. Arguments go to the demo: a directory to write into instead, or --help.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
if [ ! -x "$root/build/release/examples/loma-demo" ]; then
  echo "Building the libraries and the demo (release preset; a few minutes the first time)..."
fi
# The build's output is shown only when it fails.
if ! log=$(cd "$root" && cmake --preset release 2>&1 && cmake --build --preset release --target loma-demo 2>&1); then
  echo "$log" >&2
  echo "demo.sh: the build failed" >&2
  exit 1
fi
exec "$root/build/release/examples/loma-demo" "$@"
