#!/usr/bin/env bash
# ./run and the package lists, without a network: the real dpkg-query on
# names it has never heard of, under ./run's own shell options, with apt-get
# (and, for ./run's build, cmake) standing in, so ./run goes from a machine
# where every package is missing to the demonstration picture; the picture
# comes from the real vantrel-replay of this build. Then a real configure of
# the programs alone, in a folder of its own, which must need no test
# package, plan no test or benchmark, and build all that installing copies.
#
# usage: run.sh SOURCE_DIR BUILD_DIR OUT_DIR
set -uo pipefail
ROOT=${1:?source directory} BUILD=${2:?build directory} OUT=${3:?output directory}
rm -rf "$OUT" && mkdir -p "$OUT/stubs" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/build.sh"

echo "-- the lists name each package once"
duplicates=$(printf '%s\n' "${VANTREL_BUILD_PACKAGES[@]}" "${VANTREL_RUN_PACKAGES[@]}" "${VANTREL_TEST_PACKAGES[@]}" | sort | uniq -d)
[ -z "$duplicates" ] || fail "named twice: $duplicates"

# The real dpkg-query answers throughout: on the machine's own database,
# and, for a machine where nothing is installed, on an empty one
# (DPKG_ADMINDIR), where dpkg has heard of none of the names, as on a fresh
# Debian. apt-get is the one stand-in, and it is no kinder than apt-get: it
# cannot locate a name that begins "absent-", answers each of the questions
# asked of it the way apt-get does (the package lists, the download's list
# with sizes, the simulation, the status lines of the install) and ends
# with $APT_STATUS. cmake, for ./run's build, records what it is asked.
fresh=$OUT/fresh-dpkg
mkdir -p "$fresh/info" "$fresh/updates" && : >"$fresh/status" && : >"$fresh/available" || exit 1
cat >"$OUT/stubs/apt-get" <<'STUB'
#!/bin/bash
echo "$*" >>"$STUBS_OUT/apt-get.calls"
names=()
for a; do
    case $a in
        absent-*) echo "E: Unable to locate package $a" >&2; exit 100 ;;
        -*|install|update|APT::*) ;;
        *) names+=("$a") ;;
    esac
done
# Each package named brings one dependency, a 2 MB download each.
case " $* " in
    " update ") for i in $(seq 300); do echo "Get:$i http://deb.debian.org/debian bookworm/main amd64 something"; done ;;
    *" --print-uris "*) for p in "${names[@]}"; do
                           for d in "$p" "lib$p-dep"; do echo "'http://deb.debian.org/debian/pool/$d.deb' ${d}_1_amd64.deb 2000000 SHA256:00"; done
                       done ;;
    *" --simulate "*) for p in "${names[@]}"; do echo "Inst lib$p-dep (1 Debian:12/stable [amd64])"; echo "Inst $p (1 Debian:12/stable [amd64])"; done
                      for p in "${names[@]}"; do echo "Conf $p (1 Debian:12/stable [amd64])"; done ;;
    *" APT::Status-Fd=1 "*) for i in 0 25 50 75 100; do echo "dlstatus:$i:$i.0000:Retrieving file $i of 100"; echo "Get:$i something"; done
                            for i in 0 50 100; do echo "pmstatus:dpkg-exec:$i.0000:Running dpkg"; echo "Unpacking something ..."; done ;;
esac
exit "${APT_STATUS:-0}"
STUB
cat >"$OUT/stubs/cmake" <<'STUB'
#!/bin/bash
echo "$*" >>"$STUBS_OUT/cmake.calls"
STUB
chmod +x "$OUT/stubs"/*
export STUBS_OUT=$OUT
# As ./run and ./test call it: under their own shell options.
install_packages() {
    PATH="$OUT/stubs:$PATH" bash -c 'set -euo pipefail; source "$1/scripts/packages.sh"; shift; vantrel_install_packages "$@"' \
        install "$ROOT" "$@" 2>&1
}

echo "-- installing: nothing when nothing is missing"
out=$(install_packages "$OUT/quiet/packages.log" bash coreutils) || fail "nothing to install, yet it failed: $out"
[ -z "$out" ] || fail "nothing to install, yet it printed: $out"
[ ! -e "$OUT/apt-get.calls" ] || fail "nothing to install, yet apt-get ran: $(cat "$OUT/apt-get.calls")"

echo "-- installing what dpkg has never heard of: the count, the size, progress and the time"
out=$(install_packages "$OUT/two/packages.log" bash vantrel-unheard-of-1 coreutils vantrel-unheard-of-2)
status=$?
sed 's/^/   /' <<<"$out"
[ "$status" -eq 0 ] || fail "the install ended with $status"
[ "$(sed -n 1p <<<"$out")" = "Installing 2 missing Debian packages (apt-get's output goes to $OUT/two/packages.log): vantrel-unheard-of-1 vantrel-unheard-of-2" ] \
    || fail "its first line: $(sed -n 1p <<<"$out")"
[ "$(sed -n 2p <<<"$out")" = "  apt-get: 4 packages in all (these and what they need), 8.0 MB to download" ] \
    || fail "its second line: $(sed -n 2p <<<"$out")"
grep -qxE '  (downloading|installing): [0-9]+%' <<<"$out" || fail "no progress line"
grep -qE '^(Get|Unpacking)' <<<"$out" && fail "apt-get's own words were shown"
[[ $(tail -n1 <<<"$out") =~ ^Installed\ 4\ packages\ \(8\.0\ MB\)\ in\ [0-9]+\ s$ ]] || fail "its last line: $(tail -n1 <<<"$out")"
[ "$(sed -n '1p;$p' "$OUT/apt-get.calls")" = "update
install -y --no-install-recommends -o APT::Status-Fd=1 vantrel-unheard-of-1 vantrel-unheard-of-2" ] \
    || fail "apt-get was asked: $(cat "$OUT/apt-get.calls")"
[ "$(grep -c '^Get:' "$OUT/two/packages.log")" -eq 305 ] || fail "the log lacks apt-get's output"
rm "$OUT/apt-get.calls"

echo "-- a failure is said, with apt-get's words, never a silent exit"
while IFS='|' read -r what status packages; do
    out=$(APT_STATUS=$status install_packages "$OUT/failed/packages.log" $packages)
    [ $? -ne 0 ] || fail "$what: taken for success"
    [[ $(tail -n1 <<<"$out") == "Could not install $packages: apt-get's output is above, and in $OUT/failed/packages.log." ]] \
        || fail "$what: ended with: $(tail -n1 <<<"$out")"
    grep -qE "^(Get:|E: Unable)" <<<"$out" || fail "$what: apt-get's words were not shown"
done <<'CASES'
apt-get fails|100|vantrel-unheard-of-1
a name apt-get cannot locate|0|absent-package
CASES
rm -f "$OUT/apt-get.calls"
broken=$OUT/broken-dpkg
mkdir -p "$broken/info" "$broken/updates" && printf 'Package bash\n\n' >"$broken/status" || exit 1
out=$(DPKG_ADMINDIR=$broken install_packages "$OUT/broken/packages.log" bash)
[ $? -ne 0 ] || fail "a dpkg database that cannot be read was taken for success"
[[ $out == "dpkg-query could not tell which packages are installed (status 2): "* ]] || fail "an unreadable dpkg database: $out"
if ! command -v sudo >/dev/null && command -v setpriv >/dev/null; then
    mkdir -p "$OUT/user" && chmod 777 "$OUT/user"
    out=$(setpriv --reuid=nobody --regid=nogroup --clear-groups \
          bash -c 'set -euo pipefail; source "$1/scripts/packages.sh"; vantrel_install_packages "$2" vantrel-unheard-of-1' \
          install "$ROOT" "$OUT/user/packages.log" 2>&1)
    [ $? -ne 0 ] || fail "a user without root or sudo: taken for success"
    [ "$out" = "Installing Debian packages needs root: run this as root, or install sudo (missing: vantrel-unheard-of-1)." ] \
        || fail "a user without root or sudo: $out"
fi
[ ! -e "$OUT/apt-get.calls" ] || fail "apt-get ran where it could not: $(cat "$OUT/apt-get.calls")"

echo "-- ./run on a machine with nothing installed and no display"
# The build folder holds nothing but the real vantrel-replay: the stand-in
# cmake builds nothing.
mkdir -p "$OUT/run-build" && ln -s "$BUILD/vantrel-replay" "$OUT/run-build/vantrel-replay"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$OUT/stubs:$PATH" DPKG_ADMINDIR="$fresh" VANTREL_BUILD_DIR="$OUT/run-build" \
      VANTREL_DEMO_PNG="$OUT/demo.png" timeout $((60 * ${VANTREL_TIME_FACTOR:-1})) "$ROOT/run" 2>&1)
status=$?
sed 's/^/   /' <<<"$out"
[ "$status" -eq 0 ] || fail "./run ended with $status"
wanted=("${VANTREL_BUILD_PACKAGES[@]}" "${VANTREL_RUN_PACKAGES[@]}")
expected=("Installing ${#wanted[@]} missing Debian packages (apt-get's output goes to $OUT/run-build/packages.log): ${wanted[*]}"
          "  apt-get: $((2 * ${#wanted[@]})) packages in all (these and what they need), $((4 * ${#wanted[@]})) MB to download"
          "Installed $((2 * ${#wanted[@]})) packages ($((4 * ${#wanted[@]})) MB) in T"
          "Building ${VANTREL_PROGRAMS[*]} into $OUT/run-build/ (output in $OUT/run-build/build.log)"
          "Configured $OUT/run-build/ in T"
          "Built in T")
# The progress lines between them and the times depend on the clock; the
# rest is exact.
steps=$(grep -vE '^  (downloading|installing|building): ' <<<"$out" | head -n ${#expected[@]} |
        sed -E 's/ in [0-9]+ s$| in [0-9]+ min [0-9]+ s$/ in T/')
[ "$steps" = "$(printf '%s\n' "${expected[@]}")" ] || fail "./run's steps said: $steps"
[ "$(grep -cvE '^  (downloading|installing|building): ' <<<"$out")" -eq $((${#expected[@]} + 2)) ] \
    || fail "expected its steps, then two lines: no display, the picture"
[ "$(tail -n1 "$OUT/apt-get.calls")" = "install -y --no-install-recommends -o APT::Status-Fd=1 ${wanted[*]}" ] \
    || fail "./run asked apt-get for: $(tail -n1 "$OUT/apt-get.calls")"
for p in "${VANTREL_TEST_PACKAGES[@]}"; do
    grep -qw -- "$p" "$OUT/apt-get.calls" && fail "./run installs the test package $p"
done
[ "$(sed -n 1p "$OUT/cmake.calls")" = "-S . -B $OUT/run-build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VANTREL_PROGRAMS_ONLY[*]}" ] \
    || fail "./run configured with: $(sed -n 1p "$OUT/cmake.calls")"
[ "$(sed -n 2p "$OUT/cmake.calls")" = "--build $OUT/run-build -j $(nproc) --target $VANTREL_INSTALLABLE" ] \
    || fail "./run built with: $(sed -n 2p "$OUT/cmake.calls")"
[ -s "$OUT/demo.png" ] || fail "./run drew no demonstration picture"

echo "-- the programs alone, configured for real"
programs=$OUT/programs
(cd "$ROOT" && vantrel_configure "$programs" "${VANTREL_PROGRAMS_ONLY[@]}") || fail "the programs alone do not configure"
if [ -f "$programs/CMakeCache.txt" ]; then
    grep -E '^(GTest|benchmark)_DIR:' "$programs/CMakeCache.txt" && fail "the programs' configure looks for a test library"
    [ "$(cd "$programs" && ctest -N | tail -n1)" = "Total Tests: 0" ] || fail "the programs' build has tests"
    plan=$(cmake --build "$programs" --target "${VANTREL_PROGRAMS[@]}" -- -n 2>&1)
    grep -E '/(tests|bench)/' <<<"$plan" | head -n3 | sed 's/^/   /'
    grep -qE '/(tests|bench)/' <<<"$plan" && fail "building the programs builds tests or benchmarks"
    for program in "${VANTREL_PROGRAMS[@]}"; do
        grep -qE "Linking CXX executable $program\$" <<<"$plan" || fail "building the programs does not link $program"
    done
    # Every file `cmake --install` copies that the configure did not write is
    # made by what ./run builds.
    made=$(ninja -C "$programs" -t commands "$VANTREL_INSTALLABLE")
    grep -ohE "\"$programs/[^\"\$]+\"" $(find "$programs" -name cmake_install.cmake) | tr -d '"' | sort -u |
        while read -r file; do
            [ -e "$file" ] || grep -qE -- "(^| |/)(${file#"$programs"/}|$file)( |$)" <<<"$made" || echo "$file"
        done >"$OUT/not-built"
    [ -s "$OUT/not-built" ] && fail "installing copies what ./run does not build: $(tr '\n' ' ' <"$OUT/not-built")"
    # No file that the configure found comes from a test package; the same
    # reckoning on this build, tests and all, finds GoogleTest's.
    owners() {
        grep -oE '/[A-Za-z0-9_.+/-]+' "$1" | sort -u | while read -r path; do [ -f "$path" ] && echo "$path"; done |
            xargs -r dpkg -S 2>/dev/null | sed 's|: /.*||' | tr ',' '\n' | sed 's/^ *//; s/:.*//' | sort -u
    }
    used=$(owners "$programs/CMakeCache.txt")
    for p in "${VANTREL_TEST_PACKAGES[@]}"; do
        grep -qxF -- "$p" <<<"$used" && fail "the programs' configure uses $p, a test package"
    done
    grep -qxF libgtest-dev <<<"$(owners "$BUILD/CMakeCache.txt")" || fail "no GoogleTest file found in $BUILD's configure: the reckoning finds nothing"
fi

[ "$failures" -eq 0 ] || { echo "files kept in $OUT" >&2; exit 1; }
echo "PASS: ./run installs and builds what the programs and their installation need, and says what it does"
