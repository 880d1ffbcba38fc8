# The Debian packages Vantrel needs, by what they are for, and their
# installation. Sourced by ./run, which installs the first two lists, and by
# ./test, which installs all three.

# To build vantrel, vantrel-table and vantrel-replay.
VANTREL_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libmpfr-dev libgmp-dev libicu-dev nlohmann-json3-dev
  qt6-base-dev qt6-svg-dev libx11-dev
)
# To run the window: Qt's platform plugins for X11 and Wayland, the font it
# draws with, and xdpyinfo, which ./run asks whether an X server answers.
VANTREL_RUN_PACKAGES=(qt6-qpa-plugins qt6-wayland fonts-liberation2 x11-utils)
# To test: the test and benchmark libraries, the CSV reader of the table's
# tests, the Unicode database the tools' tables are checked against, the X
# server, window manager, compositor, input, screen-reader and picture tools
# of the end-to-end tests, the SVG renderer the pictures are checked with,
# the Debian package's builders and checkers, and the formatter the tree
# follows.
VANTREL_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev unicode-data
  xvfb xdotool xclip imagemagick openbox weston librsvg2-bin
  dbus-daemon at-spi2-core python3-pyatspi
  dpkg-dev desktop-file-utils man-db bsdextrautils lintian appstream
  clang-format
)

# vantrel_install_packages LOG PACKAGE...
# Installs those of the packages that are missing, saying so in one line;
# apt-get update runs only then. What apt-get says goes to LOG, which is
# shown only when it fails.
vantrel_install_packages() {
  local log=$1
  shift
  local installed missing=() p
  installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "$@" 2>/dev/null | awk '$1 == "ii" { print $2 }')
  for p in "$@"; do
    grep -qxF -- "$p" <<<"$installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  mkdir -p "$(dirname "$log")"
  echo "Installing ${#missing[@]} missing Debian packages (apt-get's output goes to $log): ${missing[*]}"
  if ! { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update &&
         "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
       } >"$log" 2>&1 </dev/null; then
    cat "$log" >&2
    echo "Could not install ${missing[*]}: apt-get's output is above, and in $log." >&2
    return 1
  fi
}
