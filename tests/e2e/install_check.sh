#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there:
# the program (which answers --version), the sample master list, the manual page.
set -euo pipefail
build_dir=$1
source_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; find "$prefix" -print; exit 1; }
[[ -x $prefix/bin/quillory ]] || fail "bin/quillory missing"
[[ $("$prefix/bin/quillory" --version) == "Quillory 1.0" ]] || fail "--version"
# --help names the folders the master list is looked for in, in their order.
help=$(XDG_DATA_HOME=/nowhere/data "$prefix/bin/quillory" --help)
[[ $help == *$'\n  the current directory\n  /nowhere/data/quillory\n  /'*'/share/quillory'* ]] || fail "--help: $help"
cmp -s "$prefix/share/quillory/SPELLS.DAT" "$source_dir/data/SPELLS.DAT" || fail "share/quillory/SPELLS.DAT"
cmp -s "$prefix/share/man/man1/quillory.1" "$source_dir/doc/quillory.1" || fail "share/man/man1/quillory.1"
echo "installed: bin/quillory share/quillory/SPELLS.DAT share/man/man1/quillory.1"
