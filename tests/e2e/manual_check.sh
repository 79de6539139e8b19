#!/usr/bin/env bash
# The manual page keeps up with the program: every option that a
# subcommand's --help names is described in that subcommand's part of the
# page, and the page renders without warnings where groff is installed.
set -euo pipefail
binary=$1
page=$2/doc/quillory.1

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The page's source with "\-" as "-", from ".SS quillory NAME" to the next heading.
part_of_page() {
  sed 's/\\-/-/g' "$page" | awk -v name="$1" '
    /^\.S[SH] / { inside = ($0 == ".SS quillory " name) }
    inside'
}

for command in book scroll check; do
  part=$(part_of_page "$command")
  [[ -n $part ]] || { fail "no part for quillory $command"; continue; }
  for option in $("$binary" "$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    [[ $option == --help ]] && continue
    grep -q -- "$option\\b" <<<"$part" || fail "quillory $command $option is not in the manual page"
  done
done

# Every environment variable the program reads by name has its own entry
# (a tagged paragraph) under ENVIRONMENT.
tags=$(awk '/^\.SH / { inside = ($0 == ".SH ENVIRONMENT") } inside && tag { print; tag = 0 }
            inside && /^\.TP/ { tag = 1 }' "$page")
for variable in $(grep -rhoE 'getenv\("[A-Z_0-9]+"\)' "$2"/{app,cli,print,rules,spells,tv,views} |
                  sed -E 's/getenv\("(.*)"\)/\1/' | sort -u); do
  grep -qw -- "$variable" <<<"$tags" || fail "$variable has no entry of its own under ENVIRONMENT"
done

if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$page" 2>&1) || true
  [[ -z $warnings ]] || fail "groff warns: $warnings"
else
  echo "groff is not installed: rendering not checked"
fi

if ((failures > 0)); then exit 1; fi
echo "manual page: every subcommand option described"
