#!/usr/bin/env bash
# Builds the web page into BUILD_DIR/site (default build-web/site) with Debian's emscripten:
# the simulation library, the painters and the runner's session compiled to WebAssembly, the
# page, the examples and the recordings. pugixml and yaml-cpp are compiled from Debian's source
# packages (scripts/install-deps.sh enables the source lines); the header-only libraries come from
# their Debian packages. Nothing is downloaded from anywhere else.
# Serve the result with any static file server:
#   python3 -m http.server --directory build-web/site
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$top/build-web}")"
deps="$build/debian"

for tool in emcmake em++ apt-get; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "error: $tool is missing; scripts/install-deps.sh installs Debian's emscripten" >&2
    exit 1
  fi
done
# Debian's emscripten runs its JavaScript tools with the system's Node.js, which must find
# Debian's node-acorn; a Node.js from elsewhere does not look in Debian's module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# pugixml and yaml-cpp from Debian's source packages, fetched once. source_of PACKAGE FILE
# prints the folder of the unpacked package that holds FILE.
mkdir -p "$deps"
source_of() {
  local found
  found=$(find "$deps/" -maxdepth 4 -path "*/$1-*/$2" -printf '%h\n' | head -n1)
  if [ -z "$found" ]; then
    echo "Fetching Debian's source package of $1" >&2
    if ! (cd "$deps" && apt-get source -qq "$1" >/dev/null); then
      echo "error: 'apt-get source $1' failed: apt needs deb-src lines for Debian's archive" \
           "(scripts/install-deps.sh adds them)" >&2
      exit 1
    fi
    found=$(find "$deps/" -maxdepth 4 -path "*/$1-*/$2" -printf '%h\n' | head -n1)
  fi
  if [ -z "$found" ]; then
    echo "error: Debian's source package of $1 has no $2" >&2
    exit 1
  fi
  echo "$found"
}
pugixml_src=$(source_of pugixml src/pugixml.cpp)
yaml_cpp_src=$(source_of yaml-cpp include/yaml-cpp/yaml.h)
yaml_cpp_src=${yaml_cpp_src%/include/yaml-cpp}

# The header-only libraries' folders from their Debian packages, without the rest of the
# system's include folder (whose C library headers are not emscripten's).
headers="$deps/include"
mkdir -p "$headers"
for dir in nlohmann CLI; do
  if [ ! -d "/usr/include/$dir" ]; then
    echo "error: /usr/include/$dir is missing (nlohmann-json3-dev, libcli11-dev)" >&2
    exit 1
  fi
  ln -sfn "/usr/include/$dir" "$headers/$dir"
done

# A build folder made before yaml-cpp was part of the page is configured again.
if [ ! -f "$build/build.ninja" ] || ! grep -q '^OVEL_YAML_CPP_SOURCE_DIR:PATH=.' "$build/CMakeCache.txt"; then
  emcmake cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DOVEL_PUGIXML_SOURCE_DIR="$pugixml_src" -DOVEL_HEADER_ONLY_DIR="$headers" \
    -DOVEL_YAML_CPP_SOURCE_DIR="$yaml_cpp_src" ${CMAKE_EXTRA_ARGS:-}
fi
cmake --build "$build" --target ovelsimu-site -j "${JOBS:-$(nproc)}"
echo "The page is in $build/site"
