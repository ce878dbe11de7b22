#!/usr/bin/env bash
# The saver as a web page, built with Debian's emscripten.
#   scripts/web.sh build DIR    builds the page into DIR (index.html, its wasm and loader)
#   scripts/web.sh serve [PORT] builds it into build-web/page and serves it on 127.0.0.1
#   scripts/web.sh libraries    builds only FreeType, libpng and zlib for the page
#   scripts/web.sh test         builds the page and runs its tests in Chromium (tests/web);
#                               exits 77 when what they need cannot be installed
# The three libraries are built from Debian's own sources (apt-get source), once, into
# $GLIMRA_WEB_CACHE (default build-web-libs/); nothing is downloaded from elsewhere.
set -euo pipefail
GLIMRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GLIMRA_ROOT/scripts/setup.sh"

# Debian's emcc runs on Debian's node modules, which a node from elsewhere does not search.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
GLIMRA_WEB_CACHE=${GLIMRA_WEB_CACHE:-$GLIMRA_ROOT/build-web-libs}
GLIMRA_WEB_BUILD=$GLIMRA_ROOT/build-web
# The Debian source packages of the libraries, in the order they build.
WEB_LIBRARY_SOURCES=(zlib libpng1.6 freetype)

# emcmake echoes the command it runs on standard error; only what goes wrong is news.
web_emcmake() {
  emcmake "$@" 2> >(grep -v '^configure: ' >&2)
}

web_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# apt-get source needs a deb-src line; one is added beside each deb line Debian's own
# sources file has, in a file of its own.
web_ensure_source_lines() {
  if apt-get source --print-uris zlib >/dev/null 2>&1; then return 0; fi
  local sources=/etc/apt/sources.list.d/debian.sources
  local added=/etc/apt/sources.list.d/glimra-deb-src.sources
  if [ -f "$sources" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$sources" | web_sudo tee "$added" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      web_sudo tee /etc/apt/sources.list.d/glimra-deb-src.list >/dev/null
  else
    echo "web.sh: no Debian sources file to add a deb-src line beside" >&2
    return 1
  fi
  web_sudo apt-get update -qq
}

web_build_zlib() {
  local src=$1 prefix=$2
  (cd "$src" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -j"$(nproc)" libz.a >/dev/null && emmake make install >/dev/null)
}

web_build_libpng() {
  local src=$1 prefix=$2
  web_emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_EXECUTABLES=ON >/dev/null
  cmake --build "$src/build-web" -j"$(nproc)" >/dev/null
  cmake --install "$src/build-web" >/dev/null
}

web_build_freetype() {
  local src=$1 prefix=$2
  web_emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$src/build-web" -j"$(nproc)" >/dev/null
  cmake --install "$src/build-web" >/dev/null
}

# FreeType, libpng and zlib for emscripten, into $GLIMRA_WEB_CACHE/prefix; kept between
# runs (a stamp names the source versions they came from).
web_libraries() {
  local prefix=$GLIMRA_WEB_CACHE/prefix
  local stamp=$prefix/built-from
  if [ -f "$stamp" ]; then return 0; fi
  web_ensure_source_lines
  local sources=$GLIMRA_WEB_CACHE/sources
  rm -rf "$sources" "$prefix"
  mkdir -p "$sources" "$prefix"
  local package dir
  local built=()
  for package in "${WEB_LIBRARY_SOURCES[@]}"; do
    echo "web.sh: building $package for the page from Debian's source" >&2
    (cd "$sources" && apt-get source -qq --only-source "$package" >/dev/null 2>&1) || {
      echo "web.sh: apt-get source $package failed" >&2
      return 1
    }
    dir=$(find "$sources" -mindepth 1 -maxdepth 1 -type d -name "${package%1.6}*" | head -n1)
    case $package in
    zlib) web_build_zlib "$dir" "$prefix" ;;
    libpng1.6) web_build_libpng "$dir" "$prefix" ;;
    freetype) web_build_freetype "$dir" "$prefix" ;;
    esac
    built+=("$(basename "$dir")")
  done
  printf '%s\n' "${built[@]}" >"$stamp"
}

# The page, built into DIR.
web_build() {
  local out=$1
  glimra_install_packages "${GLIMRA_WEB_PACKAGES[@]}"
  web_libraries
  web_emcmake cmake -S "$GLIMRA_ROOT" -B "$GLIMRA_WEB_BUILD" -DCMAKE_BUILD_TYPE=Release \
    -DGLIMRA_WEB=ON -DCMAKE_PREFIX_PATH="$GLIMRA_WEB_CACHE/prefix" >/dev/null
  cmake --build "$GLIMRA_WEB_BUILD" -j"$(nproc)" >&2
  if [ "$out" != "$GLIMRA_WEB_BUILD/page" ]; then
    mkdir -p "$out"
    cp "$GLIMRA_WEB_BUILD"/page/* "$out"/
  fi
  echo "web.sh: the page is in $out" >&2
}

# npm and its modules for the tests: Debian's node and npm when the machine has no npm,
# then the locked modules of tests/web (puppeteer-core; it downloads no browser).
web_test_tools() {
  local extra=()
  command -v npm >/dev/null 2>&1 || extra=(nodejs npm)
  glimra_install_packages "${GLIMRA_WEB_PACKAGES[@]}" "${extra[@]}" || return 1
  local modules=$GLIMRA_ROOT/tests/web
  if [ ! -f "$modules/node_modules/.package-lock.json" ] ||
    [ "$modules/package-lock.json" -nt "$modules/node_modules/.package-lock.json" ]; then
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$modules" --no-audit --no-fund >&2 || return 1
  fi
}

web_test() {
  if ! web_test_tools; then
    echo "web.sh: the page's tests cannot get what they need (packages or npm modules)" >&2
    return 77
  fi
  [ -x "$GLIMRA_ROOT/build/glimra" ] || glimra_build build >&2
  web_build "$GLIMRA_WEB_BUILD/page"
  GLIMRA_PAGE_DIR=$GLIMRA_WEB_BUILD/page GLIMRA_NATIVE=$GLIMRA_ROOT/build/glimra \
    node "$GLIMRA_ROOT/tests/web/run_tests.js"
}

case ${1:-} in
build)
  [ $# -eq 2 ] || { echo "usage: scripts/web.sh build DIR" >&2; exit 2; }
  web_build "$(realpath -m "$2")"
  ;;
serve)
  port=${2:-8025}
  web_build "$GLIMRA_WEB_BUILD/served"
  echo "web.sh: serving the page at http://127.0.0.1:$port/ (Ctrl+C ends it)" >&2
  exec python3 -m http.server --bind 127.0.0.1 --directory "$GLIMRA_WEB_BUILD/served" "$port"
  ;;
test)
  web_test
  ;;
libraries)
  glimra_install_packages "${GLIMRA_WEB_PACKAGES[@]}"
  web_libraries
  ;;
*)
  echo "usage: scripts/web.sh build DIR | serve [PORT] | libraries" >&2
  exit 2
  ;;
esac
