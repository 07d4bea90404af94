#!/usr/bin/env bash
# Builds the optimised preset ("release", benchmarks included) and runs every benchmark program. Installs
# first what the build needs (scripts/install-deps.sh) and what only the benchmarks compare against: the
# B-rep kernel's development packages and the threading library its packaged build files name, and the
# time program the sheet measurement reads.
# Arguments go to every benchmark program (for example --benchmark_filter=Tee). Reports are also written
# as JSON to build/release/bench-results/. Without arguments, the sheet of the sample system is then
# measured beside the sheet of the sample copied twenty times (scripts/sheet-scale.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev \
  libtbb-dev time

jobs=${JOBS:-$(nproc)} # JOBS=3 keeps a shared machine usable
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
out=build/release/bench-results
mkdir -p "$out"
for bench in build/release/bin/bench_*; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  echo "== $name"
  "$bench" --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@"
done
if [ $# -eq 0 ]; then
  echo "== sheet scale"
  JOBS="$jobs" bash scripts/sheet-scale.sh
fi
