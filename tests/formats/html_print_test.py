"""quillory's HTML printed by real headless chromium to PDF on A4 and on
Letter, read back with pdftotext: every spell is on a page, no card is split
across two, hostile names show as text, and bytes that are no UTF-8 leave a
valid page. Skipped (exit 77) only when the browser cannot start."""

import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import formats_fixture  # noqa: E402

SKIP = 77
# Page sizes in PDF points, as pdfinfo prints them.
PAPERS = {"A4": ("A4", (595, 842)), "Letter": ("letter", (612, 792))}


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def browser():
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


def print_to_pdf(chromium, html_file, pdf_file, profile):
    done = subprocess.run(
        [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
         f"--user-data-dir={profile}", f"--print-to-pdf={pdf_file}", "--no-pdf-header-footer",
         "file://" + html_file],
        capture_output=True, timeout=120,
        env={**os.environ, "HOME": profile, "XDG_CONFIG_HOME": profile,
             "XDG_CACHE_HOME": profile})
    return done.returncode == 0 and os.path.exists(pdf_file), done.stderr.decode(errors="replace")


def pages_of(pdf_file):
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf_file, "-"],
                          capture_output=True, check=True, timeout=60).stdout.decode("utf-8")
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return pages


def page_size(pdf_file):
    info = subprocess.run(["pdfinfo", pdf_file], capture_output=True, check=True,
                          timeout=60).stdout.decode()
    width, height = re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", info).groups()
    return round(float(width)), round(float(height))


def with_paper(html, size):
    # The page leaves the paper to the printer; a print shop's stylesheet
    # (here the test's) chooses it.
    return html.replace("<head>\n", f"<head>\n<style>@page {{ size: {size}; }}</style>\n", 1)


def check_pages(pages, document, paper):
    for spell in document["spells"]:
        name = spell["name"]
        reference = f"{spell['bookCode']} {spell['page']}"
        with_name = {i for i, page in enumerate(pages) if name in page}
        with_reference = {i for i, page in enumerate(pages) if reference in page}
        # Twice each: a row of the sheet and a card. A card split across
        # two pages leaves its name on one and its reference on the next.
        check(with_name, f"{paper}: {name!r} is on no page")
        check(with_name == with_reference,
              f"{paper}: {name!r} on pages {sorted(with_name)}, its reference {reference!r} "
              f"on {sorted(with_reference)}")
    everything = "".join(pages)
    for hostile in formats_fixture.HOSTILE:
        check(formats_fixture.shown(hostile) in everything, f"{paper}: {hostile!r} not shown")
    check(len(pages) >= 3, f"{paper}: the cards did not run over several pages")


def main():
    docs = formats_fixture.Documents(sys.argv[1])
    try:
        chromium = browser()
        if chromium is None:
            print("SKIP: no chromium on this machine")
            return SKIP
        html_bytes = docs.scroll("html")
        html = html_bytes.decode("utf-8")  # strict: a page of well-formed UTF-8 only
        check("<script>" not in html and "</div></td>" not in html,
              "a hostile name stands in the page as markup")
        document = json.loads(docs.scroll("json"))
        profile = docs.path("profile")
        started = False
        for paper, (size, points) in PAPERS.items():
            html_file = docs.path(f"scroll-{paper}.html")
            pdf_file = docs.path(f"scroll-{paper}.pdf")
            with open(html_file, "w", encoding="utf-8") as out:
                out.write(with_paper(html, size))
            printed, errors = print_to_pdf(chromium, html_file, pdf_file, profile)
            if not printed and not started:
                print("SKIP: chromium cannot start here: " + errors.strip()[-300:])
                return SKIP
            check(printed, f"{paper}: chromium printed nothing: {errors}")
            started = True
            check(page_size(pdf_file) == points, f"{paper}: pages of {page_size(pdf_file)}")
            check_pages(pages_of(pdf_file), document, paper)
        # Several books: each from the top of a page.
        several = docs.path("books.html")
        with open(several, "wb") as out:
            out.write(docs.book("html", "--count", "2"))
        printed, errors = print_to_pdf(chromium, several, docs.path("books.pdf"), profile)
        check(printed, f"two books: chromium printed nothing: {errors}")
        starts = [page.lstrip().startswith("Wizard's Spell Book")
                  for page in pages_of(docs.path("books.pdf"))]
        check(starts.count(True) == 2 and starts[0], f"two books start {starts.count(True)} pages")
    finally:
        docs.close()
    print("html print: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
