#!/usr/bin/env bash
# Builds the libraries and the demo programs (release preset) and runs the visual demo: its window
# when a display is usable (DISPLAY or WAYLAND_DISPLAY), otherwise its scripted session on the
# offscreen platform, with the pictures of each step, the data file and the report written into the
# directory given or the current one. Arguments go to the program (--help tells more).
#   ./scripts/demo.sh                  window, or the scripted session into the current directory
#   ./scripts/demo.sh DIR              the same, files (and pictures) into DIR
#   ./scripts/demo.sh --screenshots DIR  the scripted session, whether or not there is a display
#   ./scripts/demo.sh --console [DIR]  the command-line demo (no window)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
program=loma-visual-demo
if [ "${1:-}" = "--console" ]; then
  program=loma-demo
  shift
fi
if [ ! -x "$root/build/release/examples/$program" ]; then
  echo "Building the libraries and the demo (release preset; a few minutes the first time)..."
fi
# The build's output is shown only when it fails.
if ! log=$(cd "$root" && cmake --preset release 2>&1 && cmake --build --preset release --target "$program" 2>&1); then
  echo "$log" >&2
  echo "demo.sh: the build failed" >&2
  exit 1
fi
exec "$root/build/release/examples/$program" "$@"
