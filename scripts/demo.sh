#!/usr/bin/env bash
# The main job: build the module and the stand-in host, build the sample drawing, list it and draw it
# to pictures (samples/out/sample.png and .svg).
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
if [ -x "$bin/build-sample" ]; then
  "$bin/build-sample" --module "$module" --out samples/out/sample.dwgdb
  "$bin/cadhost" list samples/out/sample.dwgdb --module "$module"
  if "$bin/cadhost" help 2>&1 | grep -q render; then
    "$bin/cadhost" render samples/out/sample.dwgdb --module "$module" --view iso --out samples/out/sample.png
    "$bin/cadhost" render samples/out/sample.dwgdb --module "$module" --view iso --out samples/out/sample.svg
  fi
fi
