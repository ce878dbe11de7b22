#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing),
# then configures and builds. Sourced by run.sh and test.sh.
set -euo pipefail

GLIMRA_PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libfreetype-dev libsdl2-dev fonts-liberation2 openbox wmctrl
  xvfb xdotool x11-utils x11-xserver-utils imagemagick libgl1-mesa-dri
  libx11-dev libxext-dev xscreensaver xscreensaver-data man-db
  clang libclang-rt-14-dev clang-format
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libwebp-dev ffmpeg
  sway swayidle grim wtype xss-lock xautolock xsecurelock util-linux
  xwayland libegl-mesa0 libgles2
  libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev
  wl-clipboard
)

# The web page's build and its browser tests need these too; only scripts/web.sh and the
# web step of test.sh install them. dpkg-dev unpacks the Debian sources the page's
# libraries are built from.
GLIMRA_WEB_PACKAGES=(emscripten chromium dpkg-dev python3 cmake fonts-liberation2)

# glimra_install_packages [PACKAGE...]: those given, else GLIMRA_PACKAGES.
glimra_install_packages() {
  local missing=()
  local package
  local wanted=("$@")
  [ $# -eq 0 ] && wanted=("${GLIMRA_PACKAGES[@]}")
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >&2
}

# glimra_build DIR [CMAKE OPTIONS...]
glimra_build() {
  local dir=$1
  shift
  cmake -S "$GLIMRA_ROOT" -B "$GLIMRA_ROOT/$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$GLIMRA_ROOT/$dir" -j "$(nproc)"
}

# The fuzz targets' build: clang with libFuzzer and the sanitizers, no real screen.
glimra_build_fuzz() {
  glimra_build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DGLIMRA_FUZZ=ON -DGLIMRA_WERROR=ON \
    -DGLIMRA_SDL=OFF -DGLIMRA_WAYLAND=OFF -DGLIMRA_TESTS=OFF -DGLIMRA_BENCH=OFF "$@"
}

# The C++ sources and headers under version control, NUL-separated; the fuzz corpora and
# data/ hold no code, so whatever ends in .cpp or .h there is left alone.
glimra_cxx_sources() {
  git -C "$GLIMRA_ROOT" ls-files -z -- '*.cpp' '*.h' ':!:tests/fuzz/corpus/**' ':!:data/**'
}

# The one clang-format whose layout .clang-format describes; another major version lays
# out the same settings differently.
glimra_clang_format() {
  local tool=${CLANG_FORMAT:-clang-format}
  local version
  version=$("$tool" --version 2>/dev/null | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')
  if [ "$version" != 14 ]; then
    echo "$tool is not clang-format 14 (found: ${version:-none}); set CLANG_FORMAT to one" >&2
    return 1
  fi
  echo "$tool"
}
