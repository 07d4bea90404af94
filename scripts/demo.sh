#!/usr/bin/env bash
# The main job: build the module and the stand-in host, build the sample drawing, list it and draw it
# to pictures (samples/out/sample.png and .svg, isometric; sample-top.png and sample-front.png).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
bin=build/release/bin
mkdir -p samples/out
module=build/release/lib/Dorvantix.Acad24.3.Draft.Enabler.dbx
"$bin/cadhost" load "$module"
"$bin/build-sample" --out samples/out/sample.dwgdb
"$bin/cadhost" --module "$module" list samples/out/sample.dwgdb
"$bin/cadhost" --module "$module" render samples/out/sample.dwgdb --view iso --out samples/out/sample.png
"$bin/cadhost" --module "$module" render samples/out/sample.dwgdb --view iso --out samples/out/sample.svg
for view in top front; do
  "$bin/cadhost" --module "$module" render samples/out/sample.dwgdb --view "$view" --out "samples/out/sample-$view.png"
done
echo "Pictures: samples/out/sample.png and sample.svg (isometric), sample-top.png, sample-front.png"
