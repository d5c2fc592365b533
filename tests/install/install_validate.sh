#!/usr/bin/env bash
# cmake --install into a scratch prefix: the programs, their data and the desktop
# integration land where they belong, the validators accept the desktop entries, the
# MIME type and the AppStream metainfo, and the installed programs find their data
# beside themselves (the build tree is out of their reach).
#   install_validate.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  exit 1
}

share="$prefix/share"
for f in bin/ovelsimu bin/ovelsimu-cli bin/timecall \
  share/applications/org.ovelsimu.OvelSimu.desktop share/applications/org.ovelsimu.TimeCall.desktop \
  share/mime/packages/ovelsimu.xml share/metainfo/org.ovelsimu.OvelSimu.metainfo.xml \
  share/icons/hicolor/48x48/apps/ovelsimu.png share/icons/hicolor/256x256/apps/ovelsimu.png \
  share/icons/hicolor/scalable/apps/ovelsimu.svg share/icons/hicolor/48x48/apps/timecall.png \
  share/ovelsimu/speech/M_00.wav share/ovelsimu/speech/BS_XZ.wav share/ovelsimu/timecall/XZ.wav \
  share/ovelsimu/timecall/上午.wav share/ovelsimu/examples/traffic_light.dps \
  share/ovelsimu/examples/traffic_light.txt; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
# Qt's translation files, when the build made them.
if [ -d "$build/share/ovelsimu/translations" ]; then
  [ -e "$share/ovelsimu/translations/ovelsimu_en.qm" ] || fail "not installed: the English translation"
fi
# Nothing of the build's own (word files, tests) beside the programs.
extra="$(find "$prefix/bin" -type f ! -name ovelsimu ! -name ovelsimu-cli ! -name timecall)"
[ -z "$extra" ] || fail "unexpected files in bin: $extra"

desktop-file-validate "$share"/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/org.ovelsimu.OvelSimu.metainfo.xml" ||
  fail "appstreamcli validate"
# The MIME database built from the package file knows .dps projects.
update-mime-database "$share/mime" >/dev/null 2>"$work/mime.err" || fail "update-mime-database"
# It reports a broken type on standard error and still succeeds.
! grep -qi error "$work/mime.err" || fail "update-mime-database: $(cat "$work/mime.err")"
grep -qx 'application/x-ovelsimu-project:\*\.dps' <(cut -d: -f2- "$share/mime/globs2") ||
  fail "the MIME database has no *.dps glob"

# The installed programs answer and find their data relative to themselves.
"$prefix/bin/ovelsimu-cli" --version | grep -q '^ovelsimu-cli ' || fail "ovelsimu-cli --version"
"$prefix/bin/timecall" --version | grep -q '^timecall ' || fail "timecall --version"
"$prefix/bin/ovelsimu" --version | grep -q '^ovelsimu ' || fail "ovelsimu --version"
# timecall -silent names every word it has no recording of; installed, it has them all.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 120 \
  "$prefix/bin/timecall" -silent --time 14:05 2>"$work/timecall.err" ||
  fail "installed timecall -silent: $(cat "$work/timecall.err")"
! grep -q 'no recording' "$work/timecall.err" ||
  fail "installed timecall does not find its words: $(cat "$work/timecall.err")"

[ "$failures" -eq 0 ] || exit 1
echo "install: all checks passed"
