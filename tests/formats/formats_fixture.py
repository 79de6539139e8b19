"""The book every format test writes: an invented master list with names
that would break a careless writer, turned into documents by the real
quillory command line."""

import json
import os
import subprocess
import tempfile

ADJECTIVES = ["Ashen", "Brindle", "Cobalt", "Dusky", "Fennel", "Gilded", "Hollow",
              "Nettle", "Pewter", "Russet", "Saffron", "Vesper"]
NOUNS = ["Bellows", "Cairn", "Dovecote", "Hinge", "Kettle", "Lattice", "Millrace",
         "Pinwheel", "Spindle"]
SCHOOLS = ["abj", "alt", "c/s", "div", "e/c", "i/e", "ill", "nec", "div, c/s", "nec, abj"]

# Names that would become markup, end a table cell, or are no UTF-8. Short
# enough that a card shows each on one line.
HOSTILE = [
    b"<script>x</script>",
    b"</div></td>",
    b"&amp; Tongs",
    b"\"Quoted\" 'Name'",
    b"Pipe | Star *",
    b"[Link](x) `c` _u_",
    b"Back\\slash ~z~",
    b"Caf\xe9 Bytes",
]

REPLACEMENT = "\ufffd"


def spell_lines():
    """(level, name bytes, book code, page, common, school) of every spell:
    eleven or twelve a level, each page number used once."""
    spells = []
    page = 100
    for index, adjective in enumerate(ADJECTIVES):
        for noun_index, noun in enumerate(NOUNS):
            level = (index + noun_index) % 9 + 1
            school = SCHOOLS[(index * 3 + noun_index) % len(SCHOOLS)]
            common = "C" if (index + noun_index) % 3 == 0 else " "
            spells.append((level, f"{adjective} {noun}".encode(), "GPTW"[page % 4], page,
                           common, school))
            page += 1
    for index, name in enumerate(HOSTILE):
        spells.append((index % 9 + 1, name, "Q", page, " ", "nec" if index % 2 else "C"))
        page += 1
    return spells


def write_spell_file(path):
    with open(path, "wb") as out:
        for level, name, code, page, common, school in spell_lines():
            quoted = name.replace(b'"', b'""')
            out.write(b'%d,"%s","%s",%d,"%s","%s"\n' % (level, quoted, code.encode(), page,
                                                       common.encode(), school.encode()))


def shown(name):
    """A fixture name as every document must show it: U+FFFD for a byte that
    is no UTF-8."""
    return name.decode("utf-8", errors="replace")


class Documents:
    """A scroll holding every fixture spell, and a Necromancer's book drawn
    from them, written by quillory in the formats asked for."""

    def __init__(self, quillory):
        self.quillory = quillory
        self.tempdir = tempfile.TemporaryDirectory(prefix="quillory-formats-")
        self.dir = self.tempdir.name
        self.master = os.path.join(self.dir, "FIXTURE.DAT")
        write_spell_file(self.master)

    def run(self, *words):
        done = subprocess.run([self.quillory, *words], capture_output=True, timeout=60)
        if done.returncode != 0:
            raise AssertionError(f"quillory {' '.join(words)} failed: {done.stderr!r}")
        return done

    def scroll(self, fmt, *extra):
        """Every spell of the fixture, drawn as a scroll: its document's bytes."""
        return self.run("scroll", "--book", self.master, "--counts", ",".join(["99"] * 9),
                        "--level", "7", "--specialty", "Necromancer", "--seed", "1",
                        "--format", fmt, *extra).stdout

    def book(self, fmt, *extra):
        return self.run("book", "--master", self.master, "--level", "29", "--intelligence",
                        "21", "--specialty", "Necromancer", "--seed", "5", "--format", fmt,
                        *extra).stdout

    def book_document(self, *extra):
        return json.loads(self.book("json", *extra))

    def path(self, name):
        return os.path.join(self.dir, name)

    def close(self):
        self.tempdir.cleanup()
