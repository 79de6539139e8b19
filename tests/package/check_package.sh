#!/usr/bin/env bash
# The Debian package as a user gets it: made by `make package`, checked by
# lintian (errors fail), installed with dpkg, used from outside the source
# tree (--version, the manual page, a book from the installed master list,
# bash completion), then removed, leaving /usr as it was. Installing needs
# root: as another user the script builds and checks the package only.
#   tests/package/check_package.sh [jobs]
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
jobs=${1:-$(nproc)}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
step() { echo "package: $*"; }

mkdir -p build
step "make package"
make package JOBS="$jobs" >build/package.log 2>&1 || { tail -40 build/package.log; exit 1; }
debs=(build/package/quillory_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: not one package in build/package: ${debs[*]}"; exit 1; }
deb=$source_dir/${debs[0]}
step "built ${deb#"$source_dir"/}"

# Errors fail; warnings and notes are shown for the record. Lintian warns
# that it runs as root, which is what CI is.
step "lintian"
lintian_status=0
lintian --fail-on error --display-info --pedantic "$deb" >build/package/lintian.log 2>&1 || lintian_status=$?
grep -v 'running with root privileges' build/package/lintian.log || true
((lintian_status == 0)) || fail "lintian reports errors (exit status $lintian_status)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/contents"
for file in usr/bin/quillory usr/share/man/man1/quillory.1.gz usr/share/quillory/SPELLS.DAT \
            usr/share/applications/quillory.desktop usr/share/doc/quillory/copyright \
            usr/share/doc/quillory/changelog.Debian.gz usr/share/doc/quillory/quillory-book.schema.json; do
  [[ -f $work/contents/$file ]] || fail "the package has no /$file"
done
desktop-file-validate "$work/contents/usr/share/applications/quillory.desktop" || fail "desktop-file-validate"

if [[ $(id -u) -ne 0 ]]; then
  step "not root: installing, using and removing the package skipped"
  if ((failures > 0)); then exit 1; fi
  echo "package: built and checked by lintian; not installed"
  exit 0
fi

# A package left by an earlier run that stopped half-way would spoil the
# listing of /usr taken before the install.
if dpkg-query -W -f '${Status}' quillory 2>/dev/null | grep -q 'ok installed'; then
  step "an earlier quillory package is installed: removing it first"
  dpkg --purge quillory >/dev/null
fi
usr_listing() { find /usr -xdev -path /usr/local -prune -o -print | sort; }
usr_listing >"$work/usr-before"
trap 'dpkg --purge quillory >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

step "dpkg -i"
dpkg -i "$deb" >"$work/dpkg-install.log" 2>&1 || { cat "$work/dpkg-install.log"; exit 1; }
dpkg -L quillory | sort >"$work/declared"
usr_listing >"$work/usr-installed"
# Every path the install added to /usr is one the package declares.
undeclared=$(comm -13 "$work/usr-before" "$work/usr-installed" | comm -23 - "$work/declared")
[[ -z $undeclared ]] || fail "written outside the package's declared files: $undeclared"

# As a user would, from a folder of their own that holds no master list.
home=$work/home
mkdir -p "$home/somewhere"
as_user() { (cd "$home/somewhere" && env -i HOME="$home" PATH=/usr/bin:/bin TERM=dumb "$@"); }

[[ $(as_user sh -c 'command -v quillory') == /usr/bin/quillory ]] || fail "quillory is not /usr/bin/quillory"
build=unknown
if command -v git >/dev/null && git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  build=$(git -C "$source_dir" describe --always --dirty)
fi
upstream_version=$(dpkg-query -W -f '${Version}' quillory)
upstream_version=${upstream_version%-*}
answer=$(as_user quillory --version)
[[ $answer == "Quillory $upstream_version (build $build)" ]] ||
  fail "quillory --version: \"$answer\", not \"Quillory $upstream_version (build $build)\""

page=$(as_user man -w quillory) || true
[[ $page == /usr/share/man/man1/quillory.1.gz ]] || fail "man -w quillory: \"$page\""

# The book comes from the installed master list: its spells are the list's.
if as_user quillory book --level 5 --seed 7 >"$work/book.txt" 2>"$work/book.err"; then
  mapfile -t drawn < <(grep -oFf <(cut -d'"' -f2 /usr/share/quillory/SPELLS.DAT) "$work/book.txt" | sort -u)
  step "quillory book from $home/somewhere: ${#drawn[@]} spells of the installed master list"
  ((${#drawn[@]} >= 3)) || fail "quillory book printed no spells of the installed master list: $(cat "$work/book.txt")"
else
  fail "quillory book from $home/somewhere: $(cat "$work/book.err")"
fi

# Completion as bash's completion framework loads it on the first Tab: the
# function that `complete -p` names, called with the words of the line.
completion=/usr/share/bash-completion/completions/quillory
if ! grep -qx "$completion" "$work/declared"; then
  step "the package holds no bash completion ($completion): completion checks skipped"
else
  step "bash completion"
  completions_of() {
    as_user bash --norc --noprofile -c '
      source /usr/share/bash-completion/bash_completion
      __load_completion quillory || exit 3
      registered=$(complete -p quillory) || exit 4
      [[ $registered =~ -F\ ([^ ]+) ]] || exit 5
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
      COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      "${BASH_REMATCH[1]}" quillory "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      printf "%s\n" "${COMPREPLY[@]}"' bash "$@"
  }
  registered=$(as_user bash --norc --noprofile -c \
    'source /usr/share/bash-completion/bash_completion; __load_completion quillory; complete -p quillory') ||
    fail "complete -p quillory: no completion after loading $completion"
  step "${registered:-}"
  words=$(completions_of quillory bo) || fail "completing \"quillory bo\" failed ($?)"
  grep -qx book <<<"$words" || fail "quillory bo<Tab> offers: $words"
  words=$(completions_of quillory book --spe) || fail "completing \"quillory book --spe\" failed ($?)"
  grep -qx -- --specialty <<<"$words" || fail "quillory book --spe<Tab> offers: $words"
fi

step "dpkg -r"
dpkg -r quillory >"$work/dpkg-remove.log" 2>&1 || { cat "$work/dpkg-remove.log"; exit 1; }
# Every declared path is gone, but for the folders that were there before.
while read -r path; do
  if [[ -e $path || -L $path ]] && ! grep -qxF "$path" "$work/usr-before"; then
    fail "left after dpkg -r: $path"
  fi
done <"$work/declared"
usr_listing >"$work/usr-after"
cmp -s "$work/usr-before" "$work/usr-after" ||
  fail "/usr after install and removal differs: $(diff "$work/usr-before" "$work/usr-after" | head -20)"

if ((failures > 0)); then
  echo "package: $failures failed"
  exit 1
fi
echo "package: installed, used and removed cleanly"
