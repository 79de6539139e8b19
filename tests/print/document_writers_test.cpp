// The Markdown, HTML and JSON writers on small books whose every byte is
// known: what each says of the book, how each escapes a hostile name, and
// what becomes of bytes that are no UTF-8. The programs that read these
// documents check them again in tests/formats.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "print/book_report.h"
#include "print/card_deck.h"
#include "print/html_report.h"
#include "print/json_document.h"
#include "print/markdown_report.h"
#include "print/report_format.h"
#include "print/tabletop_items.h"
#include "tests/rules/spell_lists.h"

namespace {

// The UTF-8 form of U+FFFD, the replacement character, which the writers put in place of a byte
// that is no UTF-8.
const std::string kFffd = "\xEF\xBF\xBD";

// A level 3 Necromancer (5) of intelligence 14: a spell of her own school,
// one with a name that would break every format, one with a byte that is no
// UTF-8, and one of a school no table knows.
std::unique_ptr<TSpellList> HostileBook() {
    // Not given in list order: within a level the list goes by name, and '<' sorts before 'A'. The
    // script spell is therefore entry 0 and Ashen Lattice entry 1 wherever a test below counts by
    // index. The common marks 'C' and 'c' both count as common.
    return MakeList({{1, "Ashen Lattice", "div, c/s", 'C', 'G', 265},
                     {1, "<script>x</script> | *a* `b` [c](d) & ~e~", "nec", ' ', 'W', 12},
                     {2, "Caf\xE9 Hinge", "nec, abj", 'c', 'P', 7},
                     {2, "Quill \"Q\" 'R'", "C", ' ', 'T', 300}},
                    3, 14, 5);
}

// The same spell twice, differing only in the cast mark, so a writer that merged equal names would
// lose an entry.
const std::vector<TMemorisedEntry> kMemorised = {{1, "Ashen Lattice", true},
                                                 {1, "Ashen Lattice", false}};

// Holds only pointers, so the list and the day must outlive the result. A null day leaves the
// memorised part out; the default is the constant above.
TDocumentBook Document(const TSpellList& list,
                       const std::vector<TMemorisedEntry>* memorised = &kMemorised) {
    return {&list, TBookKind::Book, memorised};
}

TEST(MarkdownReport, WritesTheWizardTablesPerLevelAndTheDayWithEveryCellEscaped) {
    const auto book = HostileBook();
    // Angle brackets, the ampersand and the tilde become entities, while the bar, star, backtick
    // and square brackets get a backslash. Round brackets and quotes stay as they are. A bare bar
    // would open a new table cell and shift the rest of the row.
    const std::string expected =
        "# Wizard's Spell Book\n\n"
        "Level 3 \xC2\xB7 Intelligence 14 \xC2\xB7 Necromancer\n\n"
        "## Level 1 \xE2\x80\x94 2 per day\n\n"
        "| Spell | School | Reference | Common |\n|---|---|---|---|\n"
        "| &lt;script&gt;x&lt;/script&gt; \\| \\*a\\* \\`b\\` \\[c\\](d) &amp; &#126;e&#126; "
        "| nec | W 12 |  |\n"
        "| Ashen Lattice | div, c/s | G 265 | yes |\n\n"
        "## Level 2 \xE2\x80\x94 1 per day\n\n"
        "| Spell | School | Reference | Common |\n|---|---|---|---|\n"
        "| Caf" +
        kFffd +
        " Hinge | nec, abj | P 7 | yes |\n"
        "| Quill \"Q\" 'R' | C | T 300 |  |\n\n"
        "## Memorised\n\n| Level | Spell | Cast |\n|---|---|---|\n"
        "| 1 | Ashen Lattice | yes |\n| 1 | Ashen Lattice |  |\n\n";
    EXPECT_EQ(FormatMarkdownReport(Document(*book), true), expected);
}

// A scroll has its own title, no intelligence beside the level and no count in the level heading.
// Specialty 0 is written as Generalist.
TEST(MarkdownReport, LeavesOutTheReferenceColumnAndAScrollsPerDay) {
    const auto scroll = MakeList({{4, "Tinsel Trellis", "nec", 'C', 'T', 49}}, 9, 0, 0);
    const std::string expected =
        "# Wizard's Scroll\n\nLevel 9 \xC2\xB7 Generalist\n\n"
        "## Level 4\n\n| Spell | School | Common |\n|---|---|---|\n"
        "| Tinsel Trellis | nec | yes |\n\n";
    EXPECT_EQ(FormatMarkdownReport({scroll.get(), TBookKind::Scroll, nullptr}, false), expected);
}

TEST(HtmlReport, EscapesEveryTextAndMarksTheSpecialistsOwnSchool) {
    const auto book = HostileBook();
    const TDocumentBook documents[] = {Document(*book)};
    const std::string page = FormatBooks(TReportFormat::Html, documents, 2, true).Text;
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Bars, stars and backticks mean nothing in HTML and must arrive unchanged, unlike in the
    // Markdown report.
    EXPECT_NE(page.find("&lt;script&gt;x&lt;/script&gt; | *a* `b` [c](d) &amp; ~e~"),
              std::string::npos);
    EXPECT_NE(page.find("Quill &quot;Q&quot; &#39;R&#39;"), std::string::npos);
    EXPECT_NE(page.find("Caf" + kFffd + " Hinge"), std::string::npos);
    // The replacement character must stand instead of the bad byte, not beside it.
    EXPECT_EQ(page.find('\xE9'), std::string::npos);
    // The necromancer's two nec spells, and no other, have marked cards.
    std::size_t own = 0;
    // Each search starts one character after the last hit, so the loop ends once no hit is left.
    // Both "nec" and "nec, abj" count as her own school, which makes two.
    for (std::size_t at = page.find("card own"); at != std::string::npos;
         at = page.find("card own", at + 1))
        ++own;
    EXPECT_EQ(own, 2U);
    EXPECT_NE(page.find("<section class=\"memorised\">"), std::string::npos);
    // Self-contained: nothing to fetch, nothing to run.
    for (const char* outside : {"<script", "<link", "src=", "http:", "https:", "url("})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST(HtmlReport, PutsEveryBookOnAPageOfItsOwnWithoutReferencesWhenAsked) {
    const auto first = HostileBook();
    const auto second = MakeList({{1, "Heron Tether", "alt", ' ', 'G', 218}}, 1, 9, 0);
    const TDocumentBook documents[] = {Document(*first, nullptr), Document(*second, nullptr)};
    const std::string page = FormatBooks(TReportFormat::Html, documents, 2, false).Text;
    // The rule matches only a book that follows another, so the first one does not start with an
    // empty page.
    EXPECT_NE(page.find("article.book + article.book { break-before: page; }"), std::string::npos);
    std::size_t articles = 0;
    // The bracket belongs to the search: without it the style rule checked above would be counted
    // too.
    for (std::size_t at = page.find("<article"); at != std::string::npos;
         at = page.find("<article", at + 1))
        ++articles;
    EXPECT_EQ(articles, 2U);
    // These three look through the whole page, styles included, so not even an unused rule may
    // name the memorised part.
    EXPECT_EQ(page.find("G 218"), std::string::npos);
    EXPECT_EQ(page.find("Reference"), std::string::npos);
    EXPECT_EQ(page.find("memorised"), std::string::npos);
}

TEST(JsonDocument, CarriesTheCasterEverySpellFieldAndTheDay) {
    const auto book = HostileBook();
    // Parsing is a check in itself: nlohmann's parser throws on bytes that are no UTF-8, so a raw
    // E9 in the name would fail here.
    const nlohmann::json document =
        nlohmann::json::parse(JsonText(BookDocument(Document(*book), true)));
    EXPECT_EQ(document["format"], "quillory-book");
    EXPECT_EQ(document["version"], kJsonDocumentVersion);
    EXPECT_EQ(document["kind"], "book");
    EXPECT_EQ(document["caster"],
              nlohmann::json({{"level", 3},
                              {"intelligence", 14},
                              {"specialty", {{"value", 5}, {"name", "Necromancer"}}}}));
    ASSERT_EQ(document["spells"].size(), 4U);
    // Whole objects are compared, so an extra or missing field fails as well; the order of the
    // fields does not matter.
    EXPECT_EQ(document["spells"][0],
              nlohmann::json({{"level", 1},
                              {"name", "<script>x</script> | *a* `b` [c](d) & ~e~"},
                              {"school", "nec"},
                              {"common", false},
                              {"commonMark", " "},
                              {"ownSchool", true},
                              {"bookCode", "W"},
                              {"page", 12}}));
    EXPECT_EQ(document["spells"][2]["name"], "Caf" + kFffd + " Hinge");
    // The mark is kept as typed, in lower case, beside the yes or no derived from it.
    EXPECT_EQ(document["spells"][2]["commonMark"], "c");
    EXPECT_EQ(document["spells"][2]["common"], true);
    EXPECT_EQ(document["spellsPerDay"][0], nlohmann::json({{"level", 1}, {"count", 2}}));
    // One entry for each of the nine spell levels, though the book has spells in only two.
    EXPECT_EQ(document["spellsPerDay"].size(), 9U);
    EXPECT_EQ(document["memorised"],
              nlohmann::json::parse(R"([{"level":1,"name":"Ashen Lattice","cast":true},
                                        {"level":1,"name":"Ashen Lattice","cast":false}])"));
}

TEST(JsonDocument, IsOneObjectForOneBookAndAnArrayForMore) {
    const auto book = HostileBook();
    const TDocumentBook one[] = {Document(*book)};
    const TDocumentBook two[] = {Document(*book), Document(*book)};
    EXPECT_TRUE(
        nlohmann::json::parse(FormatBooks(TReportFormat::Json, one, 2, true).Text).is_object());
    const nlohmann::json both =
        nlohmann::json::parse(FormatBooks(TReportFormat::Json, two, 2, false).Text);
    ASSERT_TRUE(both.is_array());
    EXPECT_EQ(both.size(), 2U);
    // Without references the two fields are left out altogether, not written as null or empty, and
    // the document says so in its own field.
    EXPECT_FALSE(both[1]["spells"][0].contains("page"));
    EXPECT_FALSE(both[1]["spells"][0].contains("bookCode"));
    EXPECT_EQ(both[1]["references"], false);
}

// A contents line parts its fields with bars, as in "property | Reference | W 12". A bar inside a
// name would add a field, so it is written as an entity, and markup characters are escaped as in
// HTML.
TEST(CardDeck, GivesEachSpellACardWhoseTextsCannotSplitALineOrBringInMarkup) {
    const auto book = HostileBook();
    const TDocumentBook documents[] = {Document(*book)};
    const nlohmann::json deck =
        nlohmann::json::parse(FormatBooks(TReportFormat::CardDeck, documents, 2, true).Text);
    ASSERT_EQ(deck.size(), 4U);
    const nlohmann::json& hostile = deck[0];
    EXPECT_EQ(hostile["title"], "&lt;script&gt;x&lt;/script&gt; &#124; *a* `b` [c](d) &amp; ~e~");
    EXPECT_EQ(hostile["color"], "maroon");  // her own school
    EXPECT_EQ(deck[1]["color"], "dimgray");
    EXPECT_EQ(hostile["contents"][0], "subtitle | Level 1 nec");
    EXPECT_EQ(hostile["contents"][2], "property | Reference | W 12");
    EXPECT_EQ(deck[3]["title"], "Quill &quot;Q&quot; &#39;R&#39;");
    EXPECT_EQ(deck[2]["title"], "Caf" + kFffd + " Hinge");
    EXPECT_EQ(hostile["tags"], nlohmann::json({"spell", "level-1", "own-school"}));
}

TEST(TabletopItems, NameTheFirstKnownSchoolAndListTheUnknownOnce) {
    // The schools are read from left to right: "xyz, abj" passes over xyz and gives abjuration,
    // while "C" and the empty text give no school at all.
    const auto book = MakeList({{1, "Ashen Lattice", "div, c/s"},
                                {1, "Brindle Inkwell", "xyz, abj"},
                                {2, "Cobalt Quill", "C"},
                                {3, "Dusky Riddle", "C, xyz"},
                                {3, "Empty School", ""}},
                               5, 12, 0);
    const TDocumentBook documents[] = {Document(*book, nullptr)};
    const TFormattedBooks items = FormatBooks(TReportFormat::TabletopItems, documents, 2, true);
    const nlohmann::json parsed = nlohmann::json::parse(items.Text);
    ASSERT_EQ(parsed.size(), 5U);
    EXPECT_EQ(parsed[0]["system"], nlohmann::json({{"level", 1}, {"school", "divination"}}));
    EXPECT_EQ(parsed[1]["system"], nlohmann::json({{"level", 1}, {"school", "abjuration"}}));
    // With no known school the key is missing, not empty; comparing the whole object proves it.
    EXPECT_EQ(parsed[2]["system"], nlohmann::json({{"level", 2}}));
    EXPECT_EQ(parsed[4]["system"], nlohmann::json({{"level", 3}}));
    EXPECT_EQ(parsed[0]["type"], "spell");
    // The school text is kept here as the book has it, c/s included, since the system part names
    // only one.
    EXPECT_EQ(parsed[0]["flags"]["quillory"],
              nlohmann::json(
                  {{"school", "div, c/s"}, {"common", false}, {"bookCode", "P"}, {"page", 1}}));
    // In the order first met: xyz from the second spell, C from the third. "C, xyz" adds nothing
    // new and an empty school is not reported.
    EXPECT_EQ(items.UnknownSchools, (std::vector<std::string>{"xyz", "C"}));
}

TEST(TabletopItems, KnowsEverySchoolTheRulesAbbreviate) {
    const std::pair<const char*, const char*> schools[] = {
        {"abj", "abjuration"},
        {"alt", "alteration"},
        {"c/s", "conjuration/summoning"},
        {"div", "divination"},
        {"e/c", "enchantment/charm"},
        {"i/e", "invocation/evocation"},
        {"ill", "illusion/phantasm"},
        {"nec", "necromancy"},
    };
    for (const auto& [ours, theirs] : schools) EXPECT_EQ(TabletopSchool(ours), theirs);
    EXPECT_EQ(TabletopSchool("Nec"), "");  // the rules match with exact case too
}

// Written a book at a time, each array reads as the same array written
// whole: the same bytes as nlohmann's own layout of it.
TEST(ReportFormat, ArraysWrittenABookAtATimeAreLaidOutAsWrittenWhole) {
    const auto book = HostileBook();
    const auto empty = MakeList({}, 1, 9, 0);
    const TDocumentBook two[] = {Document(*book), Document(*book)};
    // One book without spells, not an empty set of books: the case where a format that writes an
    // entry per spell has none to write.
    const TDocumentBook none[] = {Document(*empty, nullptr)};
    for (const TReportFormat format :
         {TReportFormat::Json, TReportFormat::CardDeck, TReportFormat::TabletopItems}) {
        // The two arrays differ in length and so in type; as spans they fit in one list.
        for (const std::span<const TDocumentBook> books :
             {std::span<const TDocumentBook>(two), std::span<const TDocumentBook>(none)}) {
            const std::string text = FormatBooks(format, books, 2, true).Text;
            // The text is parsed and laid out again, so only the layout can differ. It has to be
            // ordered_json: the plain json type sorts its keys and would fail on their order
            // alone.
            EXPECT_EQ(text, JsonText(nlohmann::ordered_json::parse(text)))
                << static_cast<int>(format) << ", " << books.size() << " books";
        }
    }
}

// The text report goes through FormatBooks byte for byte as it did alone.
TEST(ReportFormat, TextIsTheBookReportPartedByItsRule) {
    const auto book = HostileBook();
    const TDocumentBook documents[] = {Document(*book), Document(*book)};
    const std::string report = FormatBookReport(*book, 3, true);
    // The rule stands between the reports, not after the last, and is made for the same columns
    // and references. The documents carry a memorised day, yet the expected text has none.
    EXPECT_EQ(FormatBooks(TReportFormat::Text, documents, 3, true).Text,
              report + BookReportRule(3, true) + report);
}

TEST(ReportFormat, EachWordNamesItsFormatAndNoOther) {
    for (const TReportFormatInfo& info : ReportFormats()) {
        // Two formats sharing a word would fail here, since the word can lead back to only one of
        // them.
        EXPECT_EQ(ReportFormatFromWord(info.Word), info.Format);
        // Compares addresses, so the lookup has to return a reference to the very entry of the
        // table, not a copy.
        EXPECT_EQ(&ReportFormatInfo(info.Format), &info);
    }
    EXPECT_EQ(ReportFormatFromWord("HTML"), std::nullopt);
    // A value outside the enumeration falls back to the text format, whereas an unknown word gives
    // no format.
    EXPECT_EQ(ReportFormatInfo(static_cast<TReportFormat>(99)).Format, TReportFormat::Text);
}

}  // namespace
