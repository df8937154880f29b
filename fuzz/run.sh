#!/bin/sh
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# and runs them, one after another.
#
#   fuzz/run.sh [--time SECONDS | --runs COUNT] [TARGET...]
#       Fuzzes each target (all by default) for the time or number of runs given (default 60 s),
#       starting from the committed seeds; new inputs are kept in the build folder, never in
#       the repository.
#   fuzz/run.sh --replay [TARGET...]
#       Runs every committed seed once through its target.
#   fuzz/run.sh --ci [--time SECONDS]
#       What CI runs: replays every corpus, then fuzzes each target for a bounded time (60 s).
#   fuzz/run.sh --coverage [TARGET...]
#       Line and branch coverage of the program's sources by the committed seeds and the inputs
#       kept in the build folder, from a build with clang's source-based coverage.
#
# Targets: text_to_number, calculate_command, picture_loader, picture_header (whose seeds include
# the picture loader's). Build folder: $TARVO_FUZZ_BUILD
# (build-fuzz). Compiler: $TARVO_FUZZ_CXX, or else clang++-14, installed with the project's
# packages if missing. Exits non-zero on any finding; the input that caused it is saved under
# <build>/artifacts/<target>/ and the log under <build>/logs/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_FUZZ_BUILD:-"$root/build-fuzz"}
all_targets="text_to_number calculate_command picture_loader picture_header"

mode=fuzz
limit="-max_total_time=60"
targets=""
while [ $# -gt 0 ]; do
    case $1 in
    --ci) mode=ci ;;
    --replay) mode=replay ;;
    --time) limit="-max_total_time=$2"; shift ;;
    --runs) limit="-runs=$2"; shift ;;
    --coverage) mode=coverage ;;
    -h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets="$targets $1" ;;
    esac
    shift
done
targets=${targets:-$all_targets}

if [ -z "${TARVO_FUZZ_CXX:-}" ]; then
    "$root/scripts/install-deps.sh" clang-14 libclang-rt-14-dev llvm-14
    TARVO_FUZZ_CXX=clang++-14
fi
# Configures and builds the fuzz targets in $1, with any further CMake arguments.
build_targets() {
    folder=$1
    shift
    cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_CXX_COMPILER="$TARVO_FUZZ_CXX" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_FUZZ=ON -DTARVO_BUILD_TESTS=OFF \
        -DTARVO_BUILD_WINDOW=OFF -DTARVO_BUILD_BENCHMARKS=OFF "$@" >/dev/null
    cmake --build "$folder" --parallel
}

# The committed seed folders of target $1.
seeds_of() {
    case $1 in
    picture_header) echo "$root/fuzz/corpus/picture_header $root/fuzz/corpus/picture_loader" ;;
    *) echo "$root/fuzz/corpus/$1" ;;
    esac
}

if [ "$mode" = coverage ]; then
    version=$("$TARVO_FUZZ_CXX" -dumpversion | cut -d. -f1)
    profdata=llvm-profdata-$version
    cov=llvm-cov-$version
    covered="$build-coverage"
    flags="-fprofile-instr-generate -fcoverage-mapping"
    build_targets "$covered" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
    rm -rf "$covered/profiles"
    mkdir -p "$covered/profiles" "$build/corpus"
    objects=""
    for target in $targets; do
        mkdir -p "$build/corpus/$target"
        # shellcheck disable=SC2046
        LLVM_PROFILE_FILE="$covered/profiles/$target.profraw" \
            "$covered/fuzz/${target}_fuzzer" -runs=0 $(seeds_of "$target") \
            "$build/corpus/$target" >/dev/null 2>&1
        # llvm-cov takes the first program as it stands, each further one after -object.
        objects="${objects:+$objects -object }$covered/fuzz/${target}_fuzzer"
    done
    "$profdata" merge -sparse "$covered"/profiles/*.profraw -o "$covered/profiles/all.profdata"
    # shellcheck disable=SC2086
    "$cov" report $objects -instr-profile="$covered/profiles/all.profdata" \
        "$root/runtime" "$root/calculation" "$root/pictures" "$root/window/qt/picture_loader.cpp"
    exit 0
fi

build_targets "$build"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/logs"

# Options each target runs with: input size, dictionary, per-input time and memory bounds.
options_of() {
    case $1 in
    text_to_number | calculate_command)
        echo "-max_len=4096 -dict=$root/fuzz/numbers.dict -timeout=10 -rss_limit_mb=2048" ;;
    # No single allocation beyond a 200-megapixel picture at four bytes a pixel (800 MB); the
    # decoder's work for a picture claiming just under the bound stays within the RSS limit.
    picture_loader)
        echo "-max_len=16384 -dict=$root/fuzz/pictures.dict -timeout=10 -malloc_limit_mb=800 -rss_limit_mb=2560 -keep_seed=1" ;;
    # The header reader allocates nothing by a size the file states: no allocation beyond 16 MB.
    # Inputs up to 64 KB reach the bound on parts (1024 segments, chunks, blocks or entries).
    picture_header)
        echo "-max_len=65536 -dict=$root/fuzz/picture_header.dict -timeout=10 -malloc_limit_mb=16 -rss_limit_mb=2048 -keep_seed=1" ;;
    *) echo "no such fuzz target: $1" >&2; exit 2 ;;
    esac
}

# Runs one target: $1 target, $2 label for the log, then libFuzzer's arguments.
run_target() {
    target=$1 label=$2
    shift 2
    log="$build/logs/$target.$label.log"
    mkdir -p "$build/artifacts/$target"
    echo "== $target: $label"
    # shellcheck disable=SC2046
    if ! "$build/fuzz/${target}_fuzzer" $(options_of "$target") -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target/" "$@" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "FINDING in $target ($label): see $log and $build/artifacts/$target/" >&2
        return 1
    fi
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' \
        "$log" || true
}

replay() {
    # shellcheck disable=SC2046
    run_target "$1" replay -runs=0 $(seeds_of "$1")
}

# Fuzzes target $1, keeping new inputs in the corpus folder $2; the committed seeds are read
# alongside.
fuzz() {
    mkdir -p "$2"
    # shellcheck disable=SC2046,SC2086
    run_target "$1" fuzz $limit "$2" $(seeds_of "$1")
}

status=0
for target in $targets; do
    case $mode in
    replay) replay "$target" || status=1 ;;
    fuzz) fuzz "$target" "$build/corpus/$target" || status=1 ;;
    ci)
        # From the seeds alone, so that every CI run starts alike.
        replay "$target" || status=1
        rm -rf "${build:?}/ci-corpus/$target"
        fuzz "$target" "$build/ci-corpus/$target" || status=1
        ;;
    esac
done
exit $status
