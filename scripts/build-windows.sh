#!/bin/sh
# Cross-builds the Windows version with mingw-w64: the core library libtarvo_core.a, the program
# tarvo.exe and the tests, statically linked, so the programs need only Windows' own DLLs; and
# the installer tarvo-1.00.msi (by wixl) in the build folder. Installs what it needs with apt-get
# (through sudo when not root). Usage: scripts/build-windows.sh [build-dir]
# (default: build-windows). scripts/test-windows.sh runs the tests under Wine.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-windows"}
"$root/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    binutils-mingw-w64-x86-64 wine wine64 fonts-wine xvfb xauth xdotool wixl
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_WERROR=ON
cmake --build "$build" --parallel
