#!/usr/bin/env bash
# The Debian package: cpack builds it from this build, it unpacks into a
# private root (never the system's), and the programs run from there.
#
# usage: package.sh BUILD_DIR OUT_DIR
BUILD=${1:?build directory} OUT=${2:?output directory}
source "$(dirname "$0")/lib.sh"
rm -rf "$OUT" && mkdir -p "$OUT" || exit 1
export XDG_RUNTIME_DIR=$OUT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
die() { echo "FAIL: $*" >&2; echo "files kept in $OUT" >&2; exit 1; }

echo "-- cpack"
bounded 150 cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$OUT/cpack" >"$OUT/cpack.log" 2>&1 \
    || { cat "$OUT/cpack.log" >&2; die "cpack failed"; }
# Without dpkg-shlibdeps (no dpkg-dev) cpack refuses rather than write a
# package that depends on none of its libraries: the program is hidden from
# cpack alone, in a mount namespace of its own.
if unshare -m true 2>/dev/null; then
    echo "-- cpack without dpkg-dev"
    unshare -m sh -c 'mount --bind /dev/null "$(command -v dpkg-shlibdeps)" && exec "$@"' hide \
        timeout "$(scaled 150)" cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$OUT/no-dpkg-dev" >"$OUT/no-dpkg-dev.log" 2>&1 \
        && fail "cpack wrote a package without dpkg-shlibdeps"
    grep -q 'Install dpkg-dev' "$OUT/no-dpkg-dev.log" || fail "cpack without dpkg-dev did not say why: $(head -n3 "$OUT/no-dpkg-dev.log")"
    compgen -G "$OUT/no-dpkg-dev/*.deb" >/dev/null && fail "cpack without dpkg-dev left a package"
fi
debs=("$OUT"/cpack/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || die "expected one .deb in $OUT/cpack"
deb=${debs[0]}
echo "   $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantrel ] || fail "the package is named '$(field Package)', expected vantrel"
[[ $(field Maintainer) == *"<"*@*">" ]] || fail "the maintainer '$(field Maintainer)' has no address"
depends=$(field Depends)
echo "   Depends: $depends"
# The linked libraries, found by dpkg-shlibdeps, and what Qt loads by name.
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libmpfr6 qt6-qpa-plugins fonts-liberation2; do
    [[ ", $depends" == *", $needed"[\ ,]* || ", $depends" == *", $needed" ]] || fail "Depends lacks $needed"
done

# Native on a Wayland desktop when it can be, through XWayland otherwise.
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is '$(field Recommends)', expected qt6-wayland"

# Exactly the programs, the menu entry, the icon, the manual pages and the
# built-in coast as data.
expected="./usr/bin/vantrel
./usr/bin/vantrel-replay
./usr/bin/vantrel-table
./usr/share/applications/invalid.vantrel.Vantrel.desktop
./usr/share/doc/vantrel/changelog.gz
./usr/share/doc/vantrel/copyright
./usr/share/icons/hicolor/scalable/apps/vantrel.svg
./usr/share/man/man1/vantrel-replay.1.gz
./usr/share/man/man1/vantrel-table.1.gz
./usr/share/man/man1/vantrel.1.gz
./usr/share/metainfo/invalid.vantrel.Vantrel.metainfo.xml
./usr/share/vantrel/builtin.csv
./usr/share/vantrel/builtin.geojson"
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$actual" = "$expected" ] || fail "the package holds other files than expected:
$(diff <(echo "$expected") <(echo "$actual"))"

echo "-- lintian"
command -v lintian >/dev/null || die "lintian is not installed (scripts/packages.sh installs it)"
# Informational tags are listed for the reader; errors and warnings fail.
bounded 120 lintian --display-info --fail-on error,warning "$deb" >"$OUT/lintian.log" 2>&1 \
    || fail "lintian finds errors or warnings: $(grep -E '^[EW]: ' "$OUT/lintian.log" || tail -n 5 "$OUT/lintian.log")"
grep -E '^[IP]: ' "$OUT/lintian.log" | sed 's/^/   /'

root=$OUT/root
dpkg-deb -x "$deb" "$root" || die "dpkg-deb -x failed"
bin=$root/usr/bin

echo "-- the changelog and the copyright"
doc=$root/usr/share/doc/vantrel
logged=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version 2>&1)
[ "$logged" = "$(field Version)" ] || fail "the changelog's latest entry is '$logged', the package's version $(field Version)"
# The licence in the copyright file is LICENSE's word for word (a blank line
# there is a lone full stop here).
licence_text() { awk '/^License: / { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' "$doc/copyright" | sed 's/^ //; s/^\.$//'; }
source_licence=$(dirname "$0")/../../LICENSE
diff <(licence_text) <(sed '1,/^Copyright /d' "$source_licence" | sed '1{/^$/d}') >"$OUT/licence.diff" \
    || fail "the copyright file's licence differs from LICENSE (see licence.diff)"
grep -qx 'Copyright: 2026 The Vantrel developers' "$doc/copyright" || fail "the copyright file names another holder"

echo "-- the programs from the package"
for program in vantrel vantrel-table vantrel-replay; do
    if readelf -d "$bin/$program" | grep -qE 'R(UN)?PATH'; then
        fail "$program keeps a library search path: $(readelf -d "$bin/$program" | grep -E 'R(UN)?PATH')"
    fi
done
bounded 30 "$bin/vantrel-table" --wave 10 --wind 0 >"$OUT/table.jsonl" || fail "vantrel-table --wave 10 --wind 0 failed"
bounded 30 "$BUILD/vantrel-table" --wave 10 --wind 0 | cmp -s - "$OUT/table.jsonl" \
    || fail "the packaged vantrel-table prints otherwise than the built one"
grep -q '"wave":10,"wind":0,"max":"4.91934955049954"' "$OUT/table.jsonl" || fail "vantrel-table printed: $(head -c 200 "$OUT/table.jsonl")"
help=$(bounded 30 "$bin/vantrel-replay" --help) || fail "vantrel-replay --help failed"
[[ $help == Usage:\ vantrel-replay* ]] || fail "vantrel-replay --help printed: $help"
for program in vantrel vantrel-table vantrel-replay; do
    version=$(bounded 30 env -u DISPLAY -u WAYLAND_DISPLAY "$bin/$program" --version 2>&1)
    [ "$version" = "$program $(field Version)" ] || fail "$program --version printed '$version', the package is $(field Version)"
done
bounded 60 env -u DISPLAY "$bin/vantrel-replay" --png "$OUT/replay.png" beach 2>"$OUT/replay.log" \
    || fail "the packaged vantrel-replay cannot draw (see replay.log)"

echo "-- the menu entry, its icon, the software centres' metadata and the manual pages"
desktop=$root/usr/share/applications/invalid.vantrel.Vantrel.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $(basename "$desktop")"
grep -qx 'Exec=vantrel' "$desktop" && grep -qx 'Icon=vantrel' "$desktop" || fail "the entry does not start vantrel with the icon vantrel"
# validate-tree checks the metadata as validate does, and that the menu entry
# it launches is installed beside it.
command -v appstreamcli >/dev/null || die "appstreamcli is not installed (scripts/packages.sh installs appstream)"
bounded 60 appstreamcli validate-tree --no-net --explain "$root" >"$OUT/appstream.log" 2>&1 \
    || fail "appstreamcli finds errors or warnings: $(grep -E '^ *[EW]: ' "$OUT/appstream.log" || tail -n 5 "$OUT/appstream.log")"
grep -E '^ *[IP]: ' "$OUT/appstream.log" | sed 's/^ */   /'
metainfo=$root/usr/share/metainfo/invalid.vantrel.Vantrel.metainfo.xml
grep -q "<release version=\"$(field Version)\"" "$metainfo" || fail "the metadata lists no release $(field Version)"
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/vantrel.svg" || fail "the icon is no SVG picture"

# Each page renders without a warning, carries the package's version, and
# names the same options as the program's --help (--help itself left aside).
options() { grep -oE -- '(^|[^a-z-])--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+' | grep -vxE -- '--help' | sort -u; }
for page in vantrel vantrel-table vantrel-replay; do
    file=$root/usr/share/man/man1/$page.1.gz
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>"$OUT/$page.man-warnings" | col -b)
    [ -s "$OUT/$page.man-warnings" ] && fail "man $page warns: $(cat "$OUT/$page.man-warnings")"
    [[ $text == *"NAME"*"$page"* ]] || fail "man $page has no NAME section naming it"
    zcat "$file" | head -n1 | grep -qF "\"Vantrel $(field Version)\"" || fail "man $page names another version: $(zcat "$file" | head -n1)"
    from_help=$("$bin/$page" --help | options)
    from_page=$(options <<<"$text")
    [ "$from_help" = "$from_page" ] || fail "man $page and $page --help name different options:
$(diff <(echo "$from_help") <(echo "$from_page") | sed 's/^</  --help only:/; s/^>/  man page only:/' | grep only)"
done

[ "$failures" -eq 0 ] || { echo "files kept in $OUT" >&2; exit 1; }
echo "PASS: the Debian package installs into a private root and its programs run"
