#!/usr/bin/env bash
# Makes sure the Debian packages the build, the tests and the demo need are installed: installs the
# missing ones when run as root, otherwise prints the exact command to run and fails.
set -euo pipefail
# One package a line: what it is for.
packages=(
  cmake ninja-build g++ pkg-config   # the build
  clang                               # the second compiler the test command builds with
  libclang-rt-14-dev                  # libFuzzer for the fuzz preset
  clang-format                        # the formatting check of the test command
  qt6-base-dev libgl-dev              # Qt 6 for the platform layer
  fonts-dejavu-core                   # the pinned font of the visual tests
  googletest libgtest-dev libgmock-dev # tests
  libbenchmark-dev                    # benchmarks
  libeigen3-dev                       # peer of the matrix benchmarks
  libsqlite3-dev                      # peer of the data file benchmarks
  dpkg-dev                            # Debian packages (scripts/package.sh): dpkg-shlibdeps
  doxygen                             # the API reference from the headers (scripts/apidocs.sh)
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
