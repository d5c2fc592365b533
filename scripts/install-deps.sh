#!/usr/bin/env bash
# Installs the project's Debian packages, but only when one of them is missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
# The web page's tests drive the browser from Node.js with npm's playwright-core; a Node.js
# that is not Debian's brings its own npm, so the Debian package is only asked for without one.
command -v npm >/dev/null 2>&1 || missing+=(npm)

# The web build compiles pugixml from Debian's source package (scripts/build-web.sh), so apt
# needs source lines for the same archive as the binary ones.
debian_sources=/etc/apt/sources.list.d/debian.sources
source_list=/etc/apt/sources.list.d/ovelsimu-deb-src.sources
need_sources=0
if ! grep -rqsE '^\s*(Types:.*deb-src|deb-src\s)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_sources=1
fi
[ ${#missing[@]} -eq 0 ] && [ $need_sources -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then as_root=(sudo); else
    echo "error: packages or source lines are missing and this user cannot install them (no root, no sudo): ${missing[*]}" >&2
    exit 1
  fi
fi
if [ $need_sources -eq 1 ]; then
  if [ -f "$debian_sources" ]; then
    echo "Enabling Debian source packages in $source_list"
    sed -E 's/^Types:.*/Types: deb-src/' "$debian_sources" | "${as_root[@]}" tee "$source_list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    echo "Enabling Debian source packages in /etc/apt/sources.list.d/ovelsimu-deb-src.list"
    sed -nE 's/^deb\s/deb-src /p' /etc/apt/sources.list |
      "${as_root[@]}" tee /etc/apt/sources.list.d/ovelsimu-deb-src.list >/dev/null
  fi
fi
"${as_root[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
