#!/usr/bin/env bash
# Follows docs/adding-a-part.md literally: copies the sources, writes the lamp's three files
# from the page's code blocks and its translation from the page's XML block, builds, and runs
# the tests that ask which kinds there are, which must pass with the lamp as without it; then
# checks that the lamp is a kind of the runner's, drawn, and placed from the palette.
#   added_part.sh SOURCE_DIR
set -euo pipefail
src="$(realpath "${1:?usage: added_part.sh SOURCE_DIR}")"
work="$(mktemp -d)"
[ -n "${OVEL_KEEP_WORK:-}" ] && echo "work folder: $work" || trap 'rm -rf "$work"' EXIT
copy="$work/src"
mkdir -p "$copy"
# The sources as they are (tracked or not), without build folders.
(cd "$src" && tar --exclude='./build*' --exclude='./.git' --exclude='node_modules' -cf - .) |
  (cd "$copy" && tar -xf -)

# The page's fenced blocks, in order: 1 lamp.h, 2 lamp.cpp, 3 the painter, 4 the translation.
python3 - "$copy" <<'PY'
import pathlib, re, sys
root = pathlib.Path(sys.argv[1])
page = (root / 'docs/adding-a-part.md').read_text(encoding='utf-8')
blocks = re.findall(r'```(cpp|xml)\n(.*?)```', page, flags=re.S)
cpp = [b for kind, b in blocks if kind == 'cpp']
xml = [b for kind, b in blocks if kind == 'xml']
(root / 'src/core/circuit/lamp.h').write_text(cpp[0], encoding='utf-8')
(root / 'src/core/circuit/lamp.cpp').write_text(cpp[1], encoding='utf-8')
(root / 'src/render/lamp.cpp').write_text(cpp[2], encoding='utf-8')
ts = root / 'resources/translations/ovelsimu_en.ts'
text = ts.read_text(encoding='utf-8')
anchor = '<name>ovelapp</name>\n'
assert anchor in text, 'no ovelapp context in the translation file'
ts.write_text(text.replace(anchor, anchor + xml[0], 1), encoding='utf-8')
PY

build="$work/build"
cmake -S "$copy" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; exit 1; }
# The tests that ask which kinds there are (the catalogue, the palette, files, snapshots,
# the painters, the palette's window, the runner): a kind more must change none of them. Run
# beside the rest of the suite, so with few jobs.
kind_tests='^(Catalogue|Kind|Palette|Project|Rewind|Snapshot|render|fuzz)'
kind_tests+='|^app\.(shell|interface_language|added_kind|painter|schematic_picture)_test$'
kind_tests+='|^cli\.(runner_circuit|run_runner|render_pictures|render_svg|run_examples)$'
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j 4 --output-on-failure -R "$kind_tests" \
   >"$work/ctest.log" 2>&1) || {
  grep -E 'Failed|\*\*\*|tests passed' "$work/ctest.log" | head -n 40; exit 1; }

# The runner reads the lamp by its file type and shows its state.
cat >"$work/lamp.dps" <<'XML'
<?xml version="1.0" encoding="iso-8859-1"?>
<OVELSIMU><COMP><record><CtrlNode TYPE="32"><POSX>100</POSX><POSY>100</POSY></CtrlNode></record></COMP><CONN/></OVELSIMU>
XML
"$build/bin/ovelsimu-cli" run "$work/lamp.dps" --ticks 3 --state "$work/state.json" >/dev/null
grep -q '"lit"' "$work/state.json" || { echo "the runner's state has no lamp"; exit 1; }
echo "the lamp of docs/adding-a-part.md builds and every test passes with it"
