#!/usr/bin/env bash
# clang-tidy with the tree's .clang-tidy over every C++ source the build
# compiles: the program, the tests, the benchmarks, the fuzz targets and the
# checked build's long monkey.
#   tests/lint/tidy.sh [jobs]          report; fails on any finding
#   tests/lint/tidy.sh --fix [jobs]    apply the renames, each once over
#                                      every translation unit, in one go
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
fix=false
if [ "${1:-}" = "--fix" ]; then
  fix=true
  shift
fi
jobs=${1:-$(nproc)}
dir=build/lint

# Only configured, never built: clang, so that the libFuzzer entry is part
# of the build and the flags are the ones clang-tidy parses; the sanitizer
# canaries come with QUILLORY_SANITIZE, the long monkey only with the
# checked build, whose commands are merged in.
configure() {
  cmake -S . -B "$dir/$1" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${@:2}" >"$dir/$1.log" \
    || { cat "$dir/$1.log"; exit 1; }
}
mkdir -p "$dir"
configure all -DQUILLORY_TESTS=ON -DQUILLORY_SANITIZE=ON -DQUILLORY_BENCH=ON -DQUILLORY_FUZZ=ON
configure checked -DQUILLORY_TESTS=ON -DQUILLORY_CHECKED=ON
python3 tests/lint/merge_compile_db.py "$dir/compile_commands.json" \
  "$dir/all/compile_commands.json" "$dir/checked/compile_commands.json"

# run-clang-tidy echoes each command line and clang counts its warnings;
# only the findings are shown.
tidy() {
  run-clang-tidy -p "$dir" -j "$jobs" -quiet -header-filter="^$root/" "$@" 2>&1 \
    | grep -Ev '^clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$'
  return "${PIPESTATUS[0]}"
}

if ! $fix; then
  tidy "^$root/" && exit 0
  echo "lint: names against the rule of tv/README.md (make lint-fix renames them)"
  exit 1
fi

# The findings are the work list here, so they are not shown.
rm -rf "$dir/fixes" "$dir/held" && mkdir -p "$dir/fixes" "$dir/held"
tidy "^$root/" -export-fixes "$dir/all-fixes.yaml" >/dev/null || true
summary=$(python3 tests/lint/keep_renames.py "$dir/all-fixes.yaml" "$dir/fixes/renames.yaml" "$dir/held")
echo "lint-fix: renames $summary"
# Debian ships it with clang-tidy, under its versioned name only.
rename=$(command -v clang-rename || command -v clang-rename-14)
n=0
while read -r source input; do
  n=$((n + 1))
  "$rename" -p "$dir" --input="$input" --export-fixes="$dir/fixes/held-$n.yaml" "$source" >/dev/null
done <"$dir/held/list"
clang-apply-replacements "$dir/fixes"
