#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there:
# the program (which answers --version), the sample master list, the manual
# page (compressed, dated by the version), the menu entry and share/doc.
set -euo pipefail
build_dir=$1
source_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; find "$prefix" -print; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[[ -x $prefix/bin/quillory ]] || fail "bin/quillory missing"
answer=$("$prefix/bin/quillory" --version)
[[ $answer =~ ^Quillory\ ${version//./\\.}\ \(build\ [A-Za-z0-9._+/-]+\)$ ]] || fail "--version: $answer"
# --help names the folders the master list is looked for in, in their order.
help=$(XDG_DATA_HOME=/nowhere/data "$prefix/bin/quillory" --help)
[[ $help == "Usage: quillory [--master FILE | --help | --version]"$'\n'* ]] || fail "--help does not name --version: $help"
[[ $help == *$'\n  the current directory\n  /nowhere/data/quillory\n  /'*'/share/quillory'* ]] || fail "--help: $help"
cmp -s "$prefix/share/quillory/SPELLS.DAT" "$source_dir/data/SPELLS.DAT" || fail "share/quillory/SPELLS.DAT"

# The page is the source but for its heading, which names this version and a
# date; gzip stored neither a file name nor a time (flags and mtime zero).
page=$prefix/share/man/man1/quillory.1.gz
[[ -f $page ]] || fail "share/man/man1/quillory.1.gz missing"
cmp -s <(gzip -dc "$page" | grep -v '^\.TH ') <(grep -v '^\.TH ' "$source_dir/doc/quillory.1") ||
  fail "share/man/man1/quillory.1.gz is not doc/quillory.1"
heading=$(gzip -dc "$page" | grep '^\.TH ')
[[ $heading =~ ^\.TH\ QUILLORY\ 1\ \"[0-9]{4}-[0-9]{2}-[0-9]{2}\"\ \"Quillory\ ${version//./\\.}\"\ \"User\ Commands\"$ ]] ||
  fail "manual page heading: $heading"
[[ $(od -An -tx1 -j3 -N5 "$page" | tr -d ' ') == 0000000000 ]] || fail "quillory.1.gz stores a name or a time"

cmp -s "$prefix/share/applications/quillory.desktop" "$source_dir/packaging/quillory.desktop" ||
  fail "share/applications/quillory.desktop"
cmp -s "$prefix/share/doc/quillory/copyright" "$source_dir/packaging/copyright" || fail "share/doc/quillory/copyright"
cmp -s <(gzip -dc "$prefix/share/doc/quillory/changelog.Debian.gz") "$source_dir/packaging/changelog.Debian" ||
  fail "share/doc/quillory/changelog.Debian.gz"
echo "installed: bin/quillory share/quillory/SPELLS.DAT share/man/man1/quillory.1.gz" \
  "share/applications/quillory.desktop share/doc/quillory/{copyright,changelog.Debian.gz}"
