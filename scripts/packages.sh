# Debian packages Vantrel builds, runs and tests with. Sourced by ./run and ./test.
VANTREL_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libmpfr-dev libgmp-dev libicu-dev unicode-data nlohmann-json3-dev
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev
  xvfb xdotool imagemagick x11-utils openbox libx11-dev
  qt6-wayland weston
  dbus-daemon at-spi2-core python3-pyatspi
  dpkg-dev desktop-file-utils man-db bsdextrautils lintian appstream
)

# Installs whatever is missing; apt-get update only when something is.
vantrel_install_packages() {
  local missing=() p
  for p in "${VANTREL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds into DIR (build/ when none is given); any further
# arguments go to cmake.
vantrel_build() {
  local dir=${1:-build}
  [ $# -eq 0 ] || shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
