#!/bin/sh
# Checks the code's style and hygiene: clang-format (whitespace, .clang-format), clang-tidy (the
# checks in .clang-tidy) and cppcheck, over all of the project's C++. Needs a configured and built
# tree for clang-tidy's compile commands and the form's generated header.
# Usage: scripts/check-style.sh [build-dir]   (default: build, as scripts/test.sh leaves it)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
"$root/scripts/install-deps.sh" clang-format clang-tidy cppcheck
cd "$root"
sources=$(git ls-files '*.cpp' '*.h')

echo "clang-format"
# shellcheck disable=SC2086
clang-format --dry-run --Werror $sources

echo "clang-tidy"
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: build first" >&2; exit 1; }
run-clang-tidy -quiet -p "$build" "^$root/(calculation|pictures|runtime|window|tests|fuzz|bench)/.*\.cpp\$" \
    >"$build/clang-tidy.log" 2>&1 || { grep -E "(warning|error):" "$build/clang-tidy.log" >&2; exit 1; }

# The Windows build's own sources, where scripts/build-windows.sh has configured it: clang-tidy
# for the mingw-w64 target, on the cross compiler's C++ and Windows headers.
windows=${TARVO_WINDOWS_BUILD:-"$root/build-windows"}
if [ -f "$windows/compile_commands.json" ]; then
    echo "clang-tidy (Windows build)"
    linux_files=$(grep -o '"file": "[^"]*"' "$build/compile_commands.json" | sort -u)
    windows_files=$(grep -o '"file": "[^"]*\.cpp"' "$windows/compile_commands.json" | sort -u |
        grep "\"$root/" | grep -vxF "$linux_files" | sed 's/"file": "\(.*\)"/\1/')
    # Windows messages carry handles and pointers as integers (LPARAM, WPARAM): casting them
    # back is the API's design, not a lost optimisation.
    flags="--extra-arg=--target=x86_64-w64-mingw32 --checks=-performance-no-int-to-ptr"
    # The compiler's C++ and Windows headers; its own intrinsics headers are clang's instead.
    for folder in $(echo | x86_64-w64-mingw32-g++-posix -E -x c++ - -v 2>&1 |
        sed -n '/#include <...> search starts here:/,/End of search list./p' | grep '^ ' |
        grep -v 'include$\|include-fixed$'); do
        flags="$flags --extra-arg=-isystem$folder"
    done
    flags="$flags --extra-arg=-isystem/usr/x86_64-w64-mingw32/include"
    # shellcheck disable=SC2086
    clang-tidy -quiet -p "$windows" $flags $windows_files >"$windows/clang-tidy.log" 2>&1 ||
        { grep -E "(warning|error):" "$windows/clang-tidy.log" >&2; exit 1; }
fi

echo "cppcheck"
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 \
    --library=qt --library=googletest --inline-suppr --suppress=missingIncludeSystem -I . \
    calculation pictures runtime window tests fuzz bench
echo "style checks passed"
