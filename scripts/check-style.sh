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

echo "cppcheck"
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 \
    --library=qt --library=googletest --inline-suppr --suppress=missingIncludeSystem -I . \
    calculation pictures runtime window tests fuzz bench
echo "style checks passed"
