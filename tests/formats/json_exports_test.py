"""quillory's JSON document against its schema (python3-jsonschema), and the
card deck and the tabletop items against what the programs that load them
require.

What rpg-cards requires, from its generator (generator/js/ui.js "Load file"
and the card_data_example.js it ships): the file is a JSON array of card
objects; each card has "title" (text, shown as HTML), "contents" (an array
of lines "name | param | ...", such as "subtitle | ...", "rule",
"property | name | value", "text | ..."), "count" (a number of copies),
"tags" (an array of texts), and optionally "color" and "icon".

What a Foundry VTT Item document requires (the ItemData interface of its API
documentation): "name" (text) and "type" (an Item subtype, here "spell"),
with the subtype's data in "system" (an object) and a module's own data in
"flags" (an object of objects keyed by the module). Of "system" we promise
"level" (1 to 9) and, where our abbreviation has a name, "school".
"""

import json
import os
import sys

import jsonschema

sys.path.insert(0, os.path.dirname(__file__))
import formats_fixture  # noqa: E402

CARD_LINE_TYPES = {"subtitle", "rule", "property", "text", "fill", "section", "description"}
SCHOOL_NAMES = {"abjuration", "alteration", "conjuration/summoning", "divination",
                "enchantment/charm", "invocation/evocation", "illusion/phantasm",
                "necromancy"}


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def check_schema(docs, schema):
    validator = jsonschema.Draft202012Validator(schema)
    book = docs.book_document()
    validator.validate(book)
    scroll = json.loads(docs.scroll("json", "--no-references"))
    validator.validate(scroll)
    several = json.loads(docs.book("json", "--count", "3"))
    validator.validate(several)
    check(isinstance(several, list) and len(several) == 3, "three books make an array of three")
    # The schema refuses what it should: it is no rubber stamp.
    broken = json.loads(json.dumps(book))
    del broken["spells"][0]["name"]
    check(not validator.is_valid(broken), "a spell without a name passes the schema")

    names = [spell["name"] for spell in scroll["spells"]]
    for name in formats_fixture.HOSTILE:
        check(formats_fixture.shown(name) in names, f"{name!r} missing from the scroll")
    check(all("page" not in spell for spell in scroll["spells"]), "--no-references kept pages")
    check(all(spell["ownSchool"] == ("nec" in spell["school"]) for spell in book["spells"]),
          "ownSchool differs from the Necromancer's school")
    return book


def check_cards(docs, book):
    deck = json.loads(docs.book("cards"))
    check(isinstance(deck, list) and len(deck) == len(book["spells"]), "one card per spell")
    for card, spell in zip(deck, book["spells"]):
        for field, kind in (("title", str), ("contents", list), ("count", int), ("tags", list)):
            check(isinstance(card.get(field), kind), f"card {card!r} lacks {field}")
        for line in card["contents"]:
            check(line.split(" | ")[0] in CARD_LINE_TYPES, f"unknown card line {line!r}")
        check(card["contents"][0].startswith(f"subtitle | Level {spell['level']} "),
              f"card of {spell['name']!r} has the wrong level")
        check("<" not in card["title"] and "|" not in card["title"],
              f"card title {card['title']!r} is not escaped")
        reference = f"property | Reference | {spell['bookCode']} {spell['page']}"
        check(reference in card["contents"], f"card of {spell['name']!r} lacks {reference!r}")


def check_tabletop_items(docs):
    scroll = json.loads(docs.scroll("json"))
    done = docs.run("scroll", "--book", docs.master, "--counts", ",".join(["99"] * 9),
                    "--seed", "1", "--format", "vtt")
    items = json.loads(done.stdout)
    check(len(items) == len(scroll["spells"]), "one item per spell")
    for item, spell in zip(items, scroll["spells"]):
        check(isinstance(item.get("name"), str) and item["name"] == spell["name"],
              f"item {item!r} is not named after its spell")
        check(item.get("type") == "spell", f"item {item['name']!r} is not a spell")
        check(isinstance(item.get("system"), dict), "system is no object")
        check(item["system"]["level"] == spell["level"], f"{item['name']!r} has the wrong level")
        school = item["system"].get("school")
        check(school is None or school in SCHOOL_NAMES, f"unknown school name {school!r}")
        check(isinstance(item.get("flags", {}).get("quillory"), dict), "our flags are missing")
        check(item["flags"]["quillory"]["school"] == spell["school"], "the school text is lost")
    # The fixture's hostile spells are of school "C": told once on stderr.
    check(done.stderr.count(b"no tabletop school for C;") == 1,
          f"the unknown school was not told: {done.stderr!r}")


def main():
    quillory, schema_file = sys.argv[1], sys.argv[2]
    with open(schema_file, encoding="utf-8") as source:
        schema = json.load(source)
    docs = formats_fixture.Documents(quillory)
    try:
        book = check_schema(docs, schema)
        check_cards(docs, book)
        check_tabletop_items(docs)
    finally:
        docs.close()
    print("json exports: ok")


if __name__ == "__main__":
    main()
