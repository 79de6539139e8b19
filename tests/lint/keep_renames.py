#!/usr/bin/env python3
"""Turns clang-tidy's exported fixes into renames clang-apply-replacements
can apply in one go.

clang-tidy 14 takes the capture default of a lambda that captures a renamed
variable implicitly for a use of it: it would turn [&] into [name] (a copy,
and `this` no longer captured). Such fixes are dropped; the uses inside the
lambda are renamed all the same. Where one [&] captures two such variables
their fixes overlap, and clang-tidy keeps neither: those renames are left
to clang-rename, which gets captures right, and so are the few names whose
rule form is a keyword or a macro (SPELLED_OUT) or a function the file
calls (APART). For each file it writes
<rename-dir>/<n>.yaml (clang-rename's --input) and lists "<file> <yaml>" in
<rename-dir>/list.

keep_renames.py <fixes.yaml> <output.yaml> <rename-dir>"""
import os
import re
import sys

import yaml

NAME = re.compile(rb"[A-Za-z_][A-Za-z0-9_]*")
MESSAGE = re.compile(r"invalid case style for (local variable|local constant|parameter) '(\w+)'"
                     r"(; cannot be fixed because '\w+' would conflict with a (keyword|macro definition))?$")
# Where the rule's plain form would be a keyword or a macro: names chosen
# for the cases the tree has.
SPELLED_OUT = {
    "Case": "testCase",
    "Errno": "errorNumber",
    "Long": "longLine",
    "New": "newFile",
    "Return": "carriageReturn",
    "Short": "allShort",
}
# Where it would be a C library function the same file calls (pipe(pipe)).
APART = {
    "Pipe": "pipeEnds",
    "Read": "output",
    "Socket": "socketPath",
}
KIND = re.compile(r"invalid case style for (local variable|local constant|parameter) '(\w+)'$")
WORD = re.compile(r"[A-Z]+(?=[A-Z][a-z0-9]|$)|[A-Z]?[a-z0-9]+|[A-Z]+")


def camel_back(name):
    """The rule's name for a local or a parameter (SeenEarly -> seenEarly)."""
    words = WORD.findall(name)
    return words[0].lower() + "".join(w[0].upper() + w[1:].lower() for w in words[1:])


def calls(path, function):
    with open(path, "rb") as f:
        return re.search(rb"(?<![.>\w])" + function.encode() + rb"\s*\(", f.read()) is not None


def main(source, output, rename_dir):
    with open(source) as f:
        fixes = yaml.safe_load(f) or {}
    texts = {}
    kept = set()
    held_back = {}  # file -> {offset: new name}
    for diagnostic in fixes.get("Diagnostics") or []:
        message = diagnostic["DiagnosticMessage"]
        proposed = message.get("Replacements") or []
        apart = KIND.search(message["Message"])
        if proposed and apart and apart[2] in APART and calls(message["FilePath"], camel_back(apart[2])):
            held_back.setdefault(message["FilePath"], {})[message["FileOffset"]] = APART[apart[2]]
            message["Replacements"] = []
            continue
        renames = []
        for replacement in proposed:
            path = replacement["FilePath"]
            if path not in texts:
                with open(path, "rb") as f:
                    texts[path] = f.read()
            start = replacement["Offset"]
            old = texts[path][start:start + replacement["Length"]]
            if NAME.fullmatch(old) and NAME.fullmatch(replacement["ReplacementText"].encode()):
                renames.append(replacement)
                kept.add((path, start))
        message["Replacements"] = renames
        held = MESSAGE.search(message["Message"])
        if not proposed and held:
            name = SPELLED_OUT.get(held[2]) if held[3] else camel_back(held[2])
            if name:
                held_back.setdefault(message["FilePath"], {})[message["FileOffset"]] = name
    with open(output, "w") as f:
        yaml.safe_dump(fixes, f)
    with open(os.path.join(rename_dir, "list"), "w") as listing:
        for n, (path, names) in enumerate(sorted(held_back.items())):
            pairs = [{"Offset": offset, "NewName": name} for offset, name in sorted(names.items())]
            input_path = os.path.join(rename_dir, f"{n}.yaml")
            with open(input_path, "w") as f:
                yaml.safe_dump(pairs, f)
            listing.write(f"{path} {input_path}\n")
    print(f"{len(kept)} places in {len({path for path, _ in kept})} files, and "
          f"{sum(len(names) for names in held_back.values())} names for clang-rename")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
