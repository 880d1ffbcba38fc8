#!/usr/bin/env bash
# ./run and the package lists, without a network: apt-get, dpkg-query and
# cmake are stand-ins that record what they are asked, so ./run goes from a
# machine where every package is missing to the demonstration picture; the
# picture comes from the real vantrel-replay of this build. Then a real
# configure of the programs alone, in a folder of its own, which must need
# no test package and plan no test or benchmark.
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

# Stand-ins: dpkg-query knows the packages listed in $OUT/installed;
# apt-get says a great deal, records its arguments and ends with
# $APT_STATUS; cmake records its arguments.
cat >"$OUT/stubs/dpkg-query" <<'STUB'
#!/bin/bash
for p in "${@:3}"; do grep -qxF -- "$p" "$STUBS_OUT/installed" && echo "ii  $p"; done
exit 0
STUB
cat >"$OUT/stubs/apt-get" <<'STUB'
#!/bin/bash
echo "$*" >>"$STUBS_OUT/apt-get.calls"
for i in $(seq 300); do echo "Get:$i http://deb.debian.org/debian bookworm/main amd64 something"; done
exit "${APT_STATUS:-0}"
STUB
cat >"$OUT/stubs/cmake" <<'STUB'
#!/bin/bash
echo "$*" >>"$STUBS_OUT/cmake.calls"
STUB
chmod +x "$OUT/stubs"/*
export STUBS_OUT=$OUT
stubbed() { PATH="$OUT/stubs:$PATH" "$@"; }

echo "-- installing: one line, apt-get's words in the log unless it fails"
printf '%s\n' g++ cmake >"$OUT/installed"
out=$(stubbed vantrel_install_packages "$OUT/quiet/packages.log" g++ cmake 2>&1) || fail "nothing to install, yet it failed"
[ -z "$out" ] || fail "nothing to install, yet it printed: $out"
[ ! -e "$OUT/apt-get.calls" ] || fail "nothing to install, yet apt-get ran: $(cat "$OUT/apt-get.calls")"
out=$(stubbed vantrel_install_packages "$OUT/two/packages.log" g++ xvfb cmake weston 2>&1) || fail "the install failed"
[ "$out" = "Installing 2 missing Debian packages (apt-get's output goes to $OUT/two/packages.log): xvfb weston" ] \
    || fail "the install printed: $out"
[ "$(cat "$OUT/apt-get.calls")" = "update
install -y --no-install-recommends xvfb weston" ] || fail "apt-get was asked: $(cat "$OUT/apt-get.calls")"
[ "$(grep -c '^Get:' "$OUT/two/packages.log")" -eq 600 ] || fail "the log lacks apt-get's output"
rm "$OUT/apt-get.calls"
out=$(APT_STATUS=100 stubbed vantrel_install_packages "$OUT/failed/packages.log" xvfb 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "a failed apt-get was taken for success"
[ "$(grep -c '^Get:' <<<"$out")" -eq 300 ] || fail "a failed apt-get's output was not shown"
[[ $(tail -n1 <<<"$out") == "Could not install xvfb: apt-get's output is above, and in $OUT/failed/packages.log." ]] \
    || fail "a failed install ended with: $(tail -n1 <<<"$out")"
rm -f "$OUT/apt-get.calls"

echo "-- ./run on a machine with nothing installed and no display"
: >"$OUT/installed"
# The build folder holds nothing but the real vantrel-replay: the stand-in
# cmake builds nothing.
mkdir -p "$OUT/run-build" && ln -s "$BUILD/vantrel-replay" "$OUT/run-build/vantrel-replay"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$OUT/stubs:$PATH" VANTREL_BUILD_DIR="$OUT/run-build" \
      VANTREL_DEMO_PNG="$OUT/demo.png" timeout 60 "$ROOT/run" 2>&1)
status=$?
sed 's/^/   /' <<<"$out"
[ "$status" -eq 0 ] || fail "./run ended with $status"
[ "$(wc -l <<<"$out")" -eq 4 ] || fail "expected four lines: installing, building, no display, the picture"
wanted=("${VANTREL_BUILD_PACKAGES[@]}" "${VANTREL_RUN_PACKAGES[@]}")
[ "$(sed -n 2p "$OUT/apt-get.calls")" = "install -y --no-install-recommends ${wanted[*]}" ] \
    || fail "./run asked apt-get for: $(sed -n 2p "$OUT/apt-get.calls")"
for p in "${VANTREL_TEST_PACKAGES[@]}"; do
    grep -qw -- "$p" "$OUT/apt-get.calls" && fail "./run installs the test package $p"
done
[ "$(sed -n 1p "$OUT/cmake.calls")" = "-S . -B $OUT/run-build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VANTREL_PROGRAMS_ONLY[*]}" ] \
    || fail "./run configured with: $(sed -n 1p "$OUT/cmake.calls")"
[ "$(sed -n 2p "$OUT/cmake.calls")" = "--build $OUT/run-build -j $(nproc) --target vantrel vantrel-table vantrel-replay" ] \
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
echo "PASS: ./run installs and builds what the programs need, and says so in four lines"
