#!/usr/bin/env bash
# Runs the geometry invariant checks (tests/invariants) over their full grid in the optimised build and prints
# the table of kind x check, each cell "cases/failures" (P: a pending fault, E: a named exception), then the
# first failing cases of every failing cell (parameters | placement | unit pairing: what was measured).
#
# The grid's product: unit invariance and coherence take every parameter set of a kind at three placements
# (identity, rolled 30 degrees about its own axis, moved 100,000 units and turned 135 about Z); motion
# invariance and the world-bound answers (hanger, upper and lower taps) take every placement (identity, turned
# 30 about Z, 90 about X, 60 about Y, turned over, rolled 30 and 90, sloped 30, moved 100,000, moved and
# turned) at two parameter sets. Unit invariance, motion and the world-bound answers run in all four pairings
# of part and drawing units; coherence in an inch drawing with a part of either unit. The test suite runs a
# fixed sample of this grid (test_invariants without DVX_GEOMETRY_GRID).
#
# DVX_GEOMETRY_KINDS=REGEX runs only the kinds whose name matches; DVX_GEOMETRY_PROGRESS=1 prints each kind's
# and check's time as it goes. Exits non-zero when a cell fails that is neither pending nor an exception, or a
# pending cell holds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target test_invariants
DVX_GEOMETRY_GRID=full build/release/bin/test_invariants --gtest_brief=1 "$@"
