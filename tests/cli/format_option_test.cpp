// quillory book and scroll with --format: the documents the writers give
// for the same seeded books, wherever the output goes, and the choices that
// cannot go together.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "print/report_format.h"
#include "rules/generation.h"
#include "spells/random.h"
#include "spells/spell_file.h"
#include "tests/cli/cli_fixture.h"

namespace {

// Expected builds in this process what BookArgs asks the program for, so the two must agree on
// level 5, intelligence 14, the Illusionist, seed 7 and the master list; a change to one side
// alone breaks the comparisons.
class FormatOption : public TCliTest {
protected:
    // Count books of a level 5 Illusionist drawn with Seed, in one document.
    std::string Expected(TReportFormat format, int count, bool references) const {
        const std::unique_ptr<TSpellList> master = LoadSpellFile(PathOf("master.dat"));
        // Seeded once, ahead of the loop: the books are successive draws from one sequence, as in
        // a single run with --count, so seeding inside the loop would repeat the first book.
        SeedRandom(7);
        std::vector<std::unique_ptr<TSpellList>> books;
        std::vector<TDocumentBook> documents;
        for (int i = 0; i < count; ++i) {
            books.push_back(BuildBook(5, 14, 1, 0, master.get()));
            // The document borrows the list that books owns. When books grows it moves the owning
            // pointers and not the lists, so the borrowed ones hold until the return.
            documents.push_back({books.back().get(), TBookKind::Book, nullptr});
        }
        return FormatBooks(format, documents, 2, references).Text;
    }

    std::vector<std::string> BookArgs(std::string_view word, int count) const {
        // --format and its word stay last, because the test of plain text cuts the final two words
        // to get a run without the option.
        return {"book",
                "--level",
                "5",
                "--intelligence",
                "14",
                "--specialty",
                "Illusionist",
                "--master",
                "master.dat",
                "--seed",
                "7",
                "--count",
                std::to_string(count),
                "--format",
                std::string(word)};
    }
};

TEST_F(FormatOption, EachFormatHoldsEveryBookInOneDocumentOnOutputOrInAFile) {
    for (const TReportFormatInfo& info : ReportFormats()) {
        SCOPED_TRACE(info.Word);
        const TRunResult one = Run(BookArgs(info.Word, 1));
        ASSERT_EQ(one.Status, 0) << one.Err;
        EXPECT_EQ(one.Out, Expected(info.Format, 1, true));

        std::vector<std::string> three = BookArgs(info.Word, 3);
        // Together the two runs cover one book and three, references on and off, and both standard
        // output and a file.
        three.insert(three.end(), {"--no-references", "--output", "books"});
        const TRunResult written = Run(three);
        ASSERT_EQ(written.Status, 0) << written.Err;
        EXPECT_EQ(written.Out, "");
        EXPECT_EQ(Read("books"), Expected(info.Format, 3, false));
    }
}

TEST_F(FormatOption, TextIsTheReportWrittenWithoutTheOption) {
    std::vector<std::string> plain = BookArgs("text", 2);
    plain.resize(plain.size() - 2);
    const TRunResult without = Run(plain);
    ASSERT_EQ(without.Status, 0) << without.Err;
    EXPECT_EQ(Run(BookArgs("text", 2)).Out, without.Out);
}

TEST_F(FormatOption, AScrollIsWrittenInTheFormatAsked) {
    Write("book.dat", kMasterText);
    // Cobalt Tide is the only level 4 spell in the book, so asking for nine of that level brings
    // it out whatever the seed draws, and its row can be checked by name.
    const TRunResult scroll = Run({"scroll", "--book", "book.dat", "--counts", "9,9,9,9,9,9,9,9,9",
                                   "--seed", "1", "--level", "5", "--format", "md"});
    ASSERT_EQ(scroll.Status, 0) << scroll.Err;
    EXPECT_TRUE(scroll.Out.starts_with("# Wizard's Scroll\n\nLevel 5 \xC2\xB7 Generalist\n"))
        << scroll.Out;
    EXPECT_NE(scroll.Out.find("| Cobalt Tide | alt | T 70 | yes |\n"), std::string::npos);
}

// Spell files and printers take what they always took: another format
// there is refused before anything is written or sent.
TEST_F(FormatOption, ExportAndPrintTakeNoOtherFormat) {
    // Listed before the refused runs and compared after them, so a book.dat left by the --export
    // case would show.
    const std::vector<std::string> before = Listing(dir_);
    struct TCase {
        std::vector<std::string> More;
        std::string Message;
    } cases[] = {
        {{"--export", "book.dat"},
         "quillory book: --format html and --export cannot be used together\n"},
        {{"--print", "desk"}, "quillory book: --format html and --print cannot be used together\n"},
    };
    for (const TCase& testCase : cases) {
        std::vector<std::string> args = BookArgs("html", 1);
        args.insert(args.end(), testCase.More.begin(), testCase.More.end());
        const TRunResult result = Run(args);
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, testCase.Message);
    }
    EXPECT_EQ(Listing(dir_), before);

    // The same --export with the format text is accepted, so the refusal depends on which format
    // is named and not on --format being there.
    std::vector<std::string> exported = BookArgs("text", 1);
    exported.insert(exported.end(), {"--export", "book.dat"});
    EXPECT_EQ(Run(exported).Status, 0);
    EXPECT_TRUE(Exists("book.dat"));
}

}  // namespace
