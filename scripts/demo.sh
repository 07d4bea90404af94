#!/usr/bin/env bash
# The main job: build the module and the stand-in host, build the sample drawing, list it and draw it:
# the isometric view shaded, the top and front views hidden-line, the plan as drawn on screen (wireframe, with
# insulation and hanger symbols) and a sheet of all four views (PDF), all under samples/out/; then run the
# README's cadhost scenario on the sample, which ends with the spool sheets of its rectangular main and of every
# part (PDF).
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

# What a user does next with the sample, as the README shows it, on this optimised build (the tests run on the
# sanitizer build only, so a difference between the two shows here): an edit with an undo, a part's listing,
# its snap points, the exploded drawing and the spool sheet. The first step that fails stops the demo and says
# which it was.
step() {
  local what=$1
  shift
  if ! "$@"; then
    echo >&2
    echo "demo: the $what step failed: $*" >&2
    exit 1
  fi
}
part=$("$bin/cadhost" --module "$module" list "$out/sample.dwgdb" | awk '$2 == "TKVREntity" { print $1; exit }')
if [ -z "$part" ]; then
  echo "demo: the sample drawing lists no part to edit" >&2
  exit 1
fi
edited=$out/sample-edited.dwgdb
step "edit (move, copy and undo)" "$bin/cadhost" --module "$module" edit "$out/sample.dwgdb" \
  "move $part 0,0,12" "copy $part 0,600,0" undo --out "$edited" --force
step "describe" "$bin/cadhost" --module "$module" describe "$edited" "$part"
step "osnap" "$bin/cadhost" --module "$module" osnap "$edited" "$part"
step "explode" "$bin/cadhost" --module "$module" explode "$edited" --out "$out/sample-exploded.dwgdb" --force
step "spool" "$bin/cadhost" --module "$module" spool "$out/sample.dwgdb" --name Main --out "$out/sample-spool.pdf" \
  --force
# Every part of the sample in its main spool, on a copy: the parts list goes on to a second sheet (page).
cp "$out/sample.dwgdb" "$out/sample-all.dwgdb"
step "spool of every part" "$bin/cadhost" --module "$module" spool "$out/sample-all.dwgdb" --all --name Main \
  --out "$out/sample-spool-all.pdf" --force
echo
echo "Pictures of the sample system, in $(pwd)/$out:"
echo "  sample-iso.png     isometric view, shaded"
echo "  sample-top.png     top view, hidden lines dashed"
echo "  sample-front.png   front view, hidden lines dashed"
echo "  sample-plan.png    top view, wireframe as on screen: insulation, hanger symbols, the 2D fill"
echo "  sample-sheet.pdf   sheet: top, front, right (hidden-line) and isometric (shaded) views at one scale"
echo "  sample-spool.pdf   spool sheet of the rectangular main: plan, front and isometric hidden-line views,"
echo "                     item-number balloons and the parts list"
echo "  sample-spool-all.pdf  spool sheet of every part of the sample: the parts list goes on to a second page"
echo "  sample-edited.dwgdb       the sample after the edit (part $part moved; its copy undone)"
echo "  sample-exploded.dwgdb     the edited sample exploded into plain entities"
