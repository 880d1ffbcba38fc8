#!/usr/bin/env bash
# Every C++ file of the tree is as clang-format writes it by the tree's own
# .clang-format; the files that differ are named with clang-format's own words.
#
# usage: format.sh SOURCE_DIR
set -euo pipefail
cd "${1:?source directory}"
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/packages.sh lists it)" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found in $PWD" >&2; exit 1; }
if ! clang-format --style=file --dry-run --Werror "${files[@]}"; then
    echo "Some files are not formatted: run clang-format -i on the files named above." >&2
    exit 1
fi
echo "${#files[@]} files formatted as .clang-format asks"
