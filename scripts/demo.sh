#!/usr/bin/env bash
# The main job: build the module and the stand-in host, build the sample drawing, list it and draw it:
# the isometric view shaded, the top and front views hidden-line, the plan as drawn on screen (wireframe, with
# insulation and hanger symbols), a sheet of all four views (PDF) and the spool sheet of the sample's
# rectangular main (PDF), all under samples/out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
bin=build/release/bin
out=samples/out
mkdir -p "$out"
module=build/release/lib/Dorvantix.Acad24.3.Draft.Enabler.dbx
"$bin/cadhost" load "$module"
"$bin/build-sample" --out "$out/sample.dwgdb"
"$bin/cadhost" --module "$module" list "$out/sample.dwgdb"
"$bin/cadhost" --module "$module" render "$out/sample.dwgdb" --view iso --style shaded --out "$out/sample-iso.png"
for view in top front; do
  "$bin/cadhost" --module "$module" render "$out/sample.dwgdb" --view "$view" --style hidden \
    --out "$out/sample-$view.png"
done
"$bin/cadhost" --module "$module" render "$out/sample.dwgdb" --view top --style wire --out "$out/sample-plan.png"
"$bin/cadhost" --module "$module" sheet "$out/sample.dwgdb" --out "$out/sample-sheet.pdf"
"$bin/cadhost" --module "$module" spool "$out/sample.dwgdb" --name Main --out "$out/sample-spool.pdf" --force
echo
echo "Pictures of the sample system, in $(pwd)/$out:"
echo "  sample-iso.png     isometric view, shaded"
echo "  sample-top.png     top view, hidden lines dashed"
echo "  sample-front.png   front view, hidden lines dashed"
echo "  sample-plan.png    top view, wireframe as on screen: insulation, hanger symbols, the 2D fill"
echo "  sample-sheet.pdf   sheet: top, front, right (hidden-line) and isometric (shaded) views at one scale"
echo "  sample-spool.pdf   spool sheet of the rectangular main: plan, front and isometric hidden-line views,"
echo "                     item-number balloons and the parts list"
