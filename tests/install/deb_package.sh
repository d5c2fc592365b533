#!/usr/bin/env bash
# cpack -G DEB: the package holds the programs and their data under /usr, depends on the
# Debian packages of the libraries the programs link (dpkg-shlibdeps), and lintian finds
# no error in it.
#   deb_package.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  exit 1
}
deb="$(ls "$work"/out/ovelsimu_*.deb)"

control="$(dpkg-deb -f "$deb")"
echo "$control"
for want in 'Package: ovelsimu' 'Depends:.*libqt6widgets6' 'Depends:.*libsdl2' \
  'Depends:.*libfluidsynth' 'Depends:.*libc6' 'Depends:.*soundfont'; do
  grep -q "^$want" <<<"$control" || fail "control data lacks '$want'"
done
files="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for want in ./usr/bin/ovelsimu ./usr/bin/ovelsimu-cli ./usr/bin/timecall \
  ./usr/share/applications/org.ovelsimu.OvelSimu.desktop ./usr/share/mime/packages/ovelsimu.xml \
  ./usr/share/metainfo/org.ovelsimu.OvelSimu.metainfo.xml ./usr/share/ovelsimu/speech/M_00.wav \
  ./usr/share/ovelsimu/examples/blink.dps ./usr/share/ovelsimu/examples/blink.txt \
  ./usr/share/doc/ovelsimu/copyright ./usr/share/doc/ovelsimu/changelog.gz; do
  grep -qx -- "$want" <<<"$files" || fail "package lacks $want"
done

# lintian: errors fail the test; warnings are shown.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E: ' "$work/lintian.log"; then fail "lintian reports errors"; fi

[ "$failures" -eq 0 ] || exit 1
echo "deb package: all checks passed"
