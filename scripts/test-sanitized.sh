#!/bin/sh
# Builds Tarvo with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of its own
# and runs every test, the window's offscreen tests included, with leak checking on. Any report
# fails the run. Usage: scripts/test-sanitized.sh [build-dir]   (default: build-asan)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-asan"}
"$root/scripts/install-deps.sh"

# Through CXXFLAGS and LDFLAGS the flags also reach the outside program that the tests build
# against the installed core (tests/consumer), which links the instrumented library.
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer"
export CXXFLAGS="-O1 $sanitizers"
export LDFLAGS="$sanitizers"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVO_BUILD_BENCHMARKS=OFF
cmake --build "$build" --parallel

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
# Leaks inside the system's Qt and font libraries at exit only; never the program's own.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-system-libraries.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --no-tests=error --parallel 2
