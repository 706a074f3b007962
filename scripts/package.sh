#!/usr/bin/env bash
# Builds the Debian packages of the libraries from the release preset: libloma<version> (the shared
# libraries) and libloma-dev (headers, CMake package, pkg-config file), and says where they are.
# The release tree is configured for the /usr prefix, so the libraries go into the multiarch folder.
# Build jobs follow CMAKE_BUILD_PARALLEL_LEVEL when it is set.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build --preset release
out=build/release/packages
rm -f "$out"/*.deb
cpack --config build/release/CPackConfig.cmake -G DEB
echo "Packages:"
for deb in "$out"/*.deb; do
  echo "  $(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
done
# The full path: apt could read a relative one as a package name with a release.
echo "Install them with: sudo apt-get install $(pwd)/$out/*.deb"
