#!/usr/bin/env bash
# A drawing sheet at drawing scale: cadhost sheet of the sample system beside cadhost sheet of the sample
# with every part copied twenty times (1,218 parts), as a user copies a system with cadhost edit. The two
# sheets are drawn in turn, three times each; printed are each sheet's median CPU time (user and system)
# and largest peak resident memory, the ratio of the times, and whether the aims hold: at most 25 times
# the sample's time, within 400 MB. Uses the optimised build (built first when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bin
module=build/release/lib/Dorvantix.Acad24.3.Draft.Enabler.dbx
if [ ! -x "$bin/cadhost" ] || [ ! -x "$bin/build-sample" ] || [ ! -f "$module" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${JOBS:-$(nproc)}"
fi
if [ ! -x /usr/bin/time ]; then
  echo "sheet-scale: /usr/bin/time is needed (Debian package time)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/build-sample" --out "$work/sample.dwgdb" >/dev/null

# The copies: the original and twenty copies of each part in three columns of seven rows, far enough apart
# that the systems do not touch (the sample spans about 1,250 by 400 drawing units).
copies=20
columnStep=1500
rowStep=500
"$bin/cadhost" --module "$module" list "$work/sample.dwgdb" |
  awk -v copies="$copies" -v dx="$columnStep" -v dy="$rowStep" '
    $2 == "TKVREntity" { parts[n++] = $1 }
    END {
      for (k = 1; k <= copies; ++k)
        for (i = 0; i < n; ++i)
          printf "copy %s %d,%d,0\n", parts[i], dx * (k % 3), dy * int(k / 3)
    }' >"$work/copies.txt"
"$bin/cadhost" --module "$module" edit "$work/sample.dwgdb" --script "$work/copies.txt" \
  --out "$work/copied.dwgdb" --no-product >/dev/null

# One sheet: "CPU-seconds peak-kilobytes".
sheet() {
  /usr/bin/time -f "%U %S %M" -o "$work/time.txt" \
    "$bin/cadhost" --module "$module" sheet "$1" --out "$work/sheet.pdf" >/dev/null
  awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$work/time.txt"
}
: >"$work/sample.txt"
: >"$work/copied.txt"
for _ in 1 2 3; do
  sheet "$work/sample.dwgdb" >>"$work/sample.txt"
  sheet "$work/copied.dwgdb" >>"$work/copied.txt"
done

median() { sort -n -k1,1 "$1" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
peak() { sort -n -k2,2 "$1" | awk 'END { printf "%.1f", $2 / 1024 }'; }
sampleTime=$(median "$work/sample.txt")
copiedTime=$(median "$work/copied.txt")
parts=$("$bin/cadhost" --module "$module" list "$work/copied.dwgdb" | grep -c ' TKVREntity ' || true)
echo "cadhost sheet, sample system: ${sampleTime} s CPU, peak $(peak "$work/sample.txt") MB"
echo "cadhost sheet, sample copied ${copies} times (${parts} parts): ${copiedTime} s CPU, peak $(peak "$work/copied.txt") MB"
awk -v a="$copiedTime" -v b="$sampleTime" -v mb="$(peak "$work/copied.txt")" 'BEGIN {
  ratio = a / b
  printf "sheet, copied %d times / sample: %.2f  (aim <= 25 by CPU time: %s)\n", '"$copies"', ratio, ratio <= 25 ? "met" : "NOT met"
  printf "sheet, copied %d times, peak memory: %.1f MB  (aim <= 400 MB: %s)\n", '"$copies"', mb, mb <= 400 ? "met" : "NOT met"
}'
