#!/usr/bin/env bash
# app/build_version.cmake, as each build runs it: the description follows
# the tree's commits and changes, an unchanged tree leaves the source as it
# was (so nothing recompiles), and a tree that is not a checkout of its own,
# even inside another one, is "unknown".
#   tests/package/build_version_check.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
output=$work/build_version.cpp
describe() {
  cmake -DSOURCE_DIR="$1" -DVERSION=9.8 -DTEMPLATE="$source_dir/app/build_version.cpp.in" \
    -DOUTPUT="$output" -P "$source_dir/app/build_version.cmake"
  sed -n 's/^const char\* const kBuildDescription = "\(.*\)";$/\1/p' "$output"
}
git_in() { git -C "$1" -c user.name=Tester -c user.email=tester@invalid "${@:2}"; }

tree=$work/tree
mkdir -p "$tree/sub"
git init -q "$tree"
echo one >"$tree/file"
git_in "$tree" add file
git_in "$tree" commit -qm one
first=$(git_in "$tree" rev-parse --short HEAD)
[[ $(describe "$tree") == "$first" ]] || fail "first commit: $(cat "$output")"
grep -qx 'const char\* const kProgramVersion = "9.8";' "$output" || fail "version: $(cat "$output")"

touch -d '2000-01-01' "$output"
describe "$tree" >/dev/null
[[ $(stat -c %Y "$output") == $(date -d '2000-01-01' +%s) ]] || fail "an unchanged tree rewrote the source"

echo two >"$tree/file"
[[ $(describe "$tree") == "$first-dirty" ]] || fail "changed file: $(cat "$output")"
git_in "$tree" commit -qam two
second=$(git_in "$tree" rev-parse --short HEAD)
[[ $second != "$first" && $(describe "$tree") == "$second" ]] || fail "second commit: $(cat "$output")"
git_in "$tree" tag -a v9.8 -m v9.8
[[ $(describe "$tree") == v9.8 ]] || fail "tagged commit: $(cat "$output")"

[[ $(describe "$tree/sub") == unknown ]] || fail "a folder inside another checkout: $(cat "$output")"
mkdir "$work/plain"
[[ $(describe "$work/plain") == unknown ]] || fail "a folder outside any checkout: $(cat "$output")"

if ((failures > 0)); then exit 1; fi
echo "build description: follows commits and changes, unknown outside a checkout"
