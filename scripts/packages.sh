# The Debian packages Vantrel needs, by what they are for, and their
# installation. Sourced by ./run, which installs the first two lists, and by
# ./test, which installs all three.

source "$(dirname "${BASH_SOURCE[0]}")/progress.sh"

# To build vantrel, vantrel-table and vantrel-replay.
VANTREL_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libmpfr-dev libgmp-dev libicu-dev nlohmann-json3-dev libexpat1-dev
  qt6-base-dev qt6-svg-dev libx11-dev
)
# To run the window: Qt's platform plugins for X11 and Wayland, the font it
# draws with, and xdpyinfo, which ./run asks whether an X server answers.
VANTREL_RUN_PACKAGES=(qt6-qpa-plugins qt6-wayland fonts-liberation2 x11-utils)
# To test: the test and benchmark libraries, the CSV reader of the table's
# tests, the geodesics a geographic coast's directions are measured against,
# the Unicode database the tools' tables are checked against, the X
# server, window manager, compositor, input, screen-reader and picture tools
# of the end-to-end tests, the SVG renderer the pictures are checked with,
# the Debian package's builders and checkers, and the formatter the tree
# follows.
VANTREL_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev libgeographiclib-dev unicode-data
  xvfb xdotool xclip imagemagick openbox weston librsvg2-bin
  dbus-daemon at-spi2-core python3-pyatspi
  dpkg-dev desktop-file-utils man-db bsdextrautils lintian appstream
  clang-format
)

# vantrel_install_packages LOG PACKAGE...
# Installs those of the packages that are missing. Says how many apt-get
# installs in all and how much it downloads, shows the download and the
# installation as progress, and how long each took; apt-get's own words go
# to LOG, shown only when it fails. Nothing happens when nothing is missing.
vantrel_install_packages() {
  local log=$1
  shift
  local missing
  missing=$(vantrel_missing_packages "$@") || return 1
  [ -n "$missing" ] || return 0
  read -ra missing <<<"$missing"
  mkdir -p "$(dirname "$log")" && : >"$log" || return 1
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "Installing Debian packages needs root: run this as root, or install sudo (missing: ${missing[*]})." >&2
      return 1
    }
    echo "Installing Debian packages needs root: sudo may ask for your password."
    sudo -v || { echo "sudo refused: the missing packages are ${missing[*]}." >&2; return 1; }
    sudo=(sudo)
  fi
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get)
  local install=(install -y --no-install-recommends)
  echo "Installing ${#missing[@]} missing Debian packages (apt-get's output goes to $log): ${missing[*]}"
  local start=$SECONDS plan simulated count size
  vantrel_logged "$log" vantrel_no_progress "${apt[@]}" update &&
    plan=$("${apt[@]}" "${install[@]}" --print-uris -qq "${missing[@]}" 2>>"$log") &&
    simulated=$("${apt[@]}" "${install[@]}" --simulate "${missing[@]}" 2>>"$log") ||
    vantrel_apt_failed "$log" "${missing[@]}" || return 1
  count=$(grep -c '^Inst ' <<<"$simulated") || true
  size=$(awk '{ bytes += $3 } END { printf (bytes < 10e6 ? "%.1f MB" : "%.0f MB"), bytes / 1e6 }' <<<"$plan")
  echo "  apt-get: $count packages in all (these and what they need), $size to download"
  vantrel_logged "$log" vantrel_apt_progress "${apt[@]}" "${install[@]}" -o APT::Status-Fd=1 "${missing[@]}" ||
    vantrel_apt_failed "$log" "${missing[@]}" || return 1
  echo "Installed $count packages ($size) in $(vantrel_duration $((SECONDS - start)))"
}

# vantrel_missing_packages PACKAGE...: those of them dpkg has not installed,
# on one line. dpkg-query ends with status 1 when it has never heard of some
# of the names, as on a fresh machine it has not of most; anything worse is
# said and fails.
vantrel_missing_packages() {
  command -v dpkg-query >/dev/null || {
    echo "This machine has no dpkg-query: Vantrel's set-up installs Debian packages with apt-get (Debian 12 or a system like it). Install these by hand: $*" >&2
    return 1
  }
  local installed status=0 errors p missing=()
  errors=$(mktemp) || return 1
  installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' -- "$@" 2>"$errors") || status=$?
  if [ "$status" -gt 1 ]; then
    echo "dpkg-query could not tell which packages are installed (status $status): $(head -n1 "$errors")" >&2
    rm -f "$errors"
    return 1
  fi
  rm -f "$errors"
  installed=$(awk '$1 == "ii" { print $2 }' <<<"$installed")
  for p in "$@"; do
    grep -qxF -- "$p" <<<"$installed" || missing+=("$p")
  done
  echo "${missing[*]}"
}

# Progress of apt-get's status lines (APT::Status-Fd): "dlstatus:N:PERCENT:..."
# while it downloads, "pmstatus:PACKAGE:PERCENT:..." while dpkg installs.
vantrel_apt_progress() {
  local kind percent
  IFS=: read -r kind _ percent _ <<<"$1"
  case $kind in
    dlstatus) VANTREL_PROGRESS="downloading: ${percent%%.*}%" ;;
    pmstatus) VANTREL_PROGRESS="installing: ${percent%%.*}%" ;;
  esac
}

# vantrel_apt_failed LOG PACKAGE...: shows what apt-get said and fails.
vantrel_apt_failed() {
  local log=$1
  shift
  cat "$log" >&2
  echo "Could not install $*: apt-get's output is above, and in $log." >&2
  return 1
}
