#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs one of them:
#     scripts/fuzz.sh TARGET [SECONDS] [PROCESSES]      e.g. scripts/fuzz.sh records 1800 2
# TARGET is a file name under fuzz/ without .cpp (drawing, formula, records, part_drawing, edit). The corpus grows in
# build/fuzz/corpus/TARGET (never committed), starting from the target's seeds in fuzz/seeds/TARGET; crashes,
# leaks, time-outs and oversized allocations land in build/fuzz/findings/TARGET. An input that found a fault
# goes to tests/fixtures/fuzz/TARGET once the fault is mended: the test suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS] [PROCESSES]}
seconds=${2:-600}
processes=${3:-1}
bash scripts/install-deps.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-3}" --target "fuzz_${target}"
corpus=build/fuzz/corpus/${target}
findings=build/fuzz/findings/${target}
mkdir -p "$corpus" "$findings"
seeds=()
[ -d "fuzz/seeds/${target}" ] && seeds+=("fuzz/seeds/${target}")
[ -d "tests/fixtures/fuzz/${target}" ] && seeds+=("tests/fixtures/fuzz/${target}")
# Leaks are checked; an input running past 10 s (60 s for an edit: it opens, edits, saves and reads back the
# whole sample drawing, drawing every part for its saved graphics; 30 s for a whole drawing, since saving the
# sample seed draws every part too and takes about 8 s alone under the sanitizers) or allocating past 2 GiB is
# a finding. The run goes on after a finding (fork mode), so that one run collects them all.
limit=10
[ "$target" = part_drawing ] && limit=30
[ "$target" = edit ] && limit=60
export ASAN_OPTIONS=detect_leaks=1
# The drawing targets write a file per input: in memory when the machine has a memory file system.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
cd "$findings"
exec nice -n 10 "../../bin/fuzz_${target}" -max_total_time="$seconds" -fork="$processes" \
    -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -timeout="$limit" -rss_limit_mb=2048 -malloc_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=./ "../../../../$corpus" "${seeds[@]/#/../../../../}"
