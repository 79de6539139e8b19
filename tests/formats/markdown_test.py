"""quillory's Markdown rendered by the real renderers that read tables,
Python-Markdown (with its tables extension) and cmark-gfm (with its table
extension; plain cmark reads no tables): every table cell must come out as
the book's own text, hostile names included, and no name may become
markup."""

import json
import os
import subprocess
import sys
from html.parser import HTMLParser

import markdown

sys.path.insert(0, os.path.dirname(__file__))
import formats_fixture  # noqa: E402


class Tables(HTMLParser):
    """The text of every table cell, row by row, and every tag met."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables = []
        self.tags = set()
        self.cell = None

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag == "table":
            self.tables.append([])
        elif tag == "tr":
            self.tables[-1].append([])
        elif tag in ("td", "th"):
            self.cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.tables[-1][-1].append(self.cell.strip())
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def rendered_tables(html):
    parser = Tables()
    parser.feed(html)
    return parser


def render_python_markdown(text):
    return markdown.markdown(text, extensions=["tables"])


def render_cmark_gfm(text):
    return subprocess.run(["cmark-gfm", "--extension", "table"], input=text.encode(),
                          capture_output=True, check=True, timeout=30).stdout.decode()


def expected_tables(document, references):
    """The rows each level's table must show, headers first, then the day."""
    tables = []
    for level in range(1, 10):
        spells = [s for s in document["spells"] if s["level"] == level]
        if not spells:
            continue
        header = ["Spell", "School"] + (["Reference"] if references else []) + ["Common"]
        rows = [header]
        for spell in spells:
            row = [spell["name"], spell["school"]]
            if references:
                row.append(f"{spell['bookCode']} {spell['page']}".strip())
            row.append("yes" if spell["common"] else "")
            rows.append(row)
        tables.append(rows)
    return tables


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def check_renderer(name, render, text, document, references):
    parser = rendered_tables(render(text))
    check("script" not in parser.tags and "a" not in parser.tags and "em" not in parser.tags
          and "code" not in parser.tags and "div" not in parser.tags,
          f"{name}: a name became markup: {sorted(parser.tags)}")
    expected = expected_tables(document, references)
    check(len(parser.tables) == len(expected),
          f"{name}: {len(parser.tables)} tables for {len(expected)} levels")
    for got, wanted in zip(parser.tables, expected):
        for got_row, wanted_row in zip(got, wanted):
            check(got_row == wanted_row, f"{name}: row {got_row!r}, book has {wanted_row!r}")
        check(len(got) == len(wanted), f"{name}: {len(got)} rows for {len(wanted)}")


def main():
    docs = formats_fixture.Documents(sys.argv[1])
    try:
        scroll = json.loads(docs.scroll("json"))
        names = {spell["name"] for spell in scroll["spells"]}
        for hostile in formats_fixture.HOSTILE:
            check(formats_fixture.shown(hostile) in names, f"{hostile!r} not in the fixture")
        for references in (True, False):
            extra = () if references else ("--no-references",)
            text = docs.scroll("md", *extra).decode("utf-8")  # strict: UTF-8 only
            document = json.loads(docs.scroll("json", *extra))
            for name, render in (("python-markdown", render_python_markdown),
                                 ("cmark-gfm", render_cmark_gfm)):
                check_renderer(name, render, text, document, references)
        # Several books: one file, a thematic break between two.
        three = docs.book("md", "--count", "3").decode("utf-8")
        check(three.count("\n---\n") == 2, "three books are not parted by two rules")
        check(render_python_markdown(three).count("<hr") == 2, "the rules do not render")
    finally:
        docs.close()
    print("markdown: ok")


if __name__ == "__main__":
    main()
