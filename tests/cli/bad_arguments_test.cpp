// Every bad argument: one line naming it on standard error, exit status 2,
// nothing written. And each subcommand's --help.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "tests/cli/cli_fixture.h"

namespace {

// Runs a table of faulty command lines and checks the exit status and both output streams after
// each one, then once at the end that the folder's listing is unchanged. A row joins a base
// command with the words that spoil it, so the message must be about that single fault. SetUp puts
// a good book.dat beside the fixture's own files, so a row that names it fails for its own reason
// and not for a missing file. The remaining tests cover what is no error: a subcommand's help, and
// words that RunCommandLine hands back as NotASubcommand.
class Arguments : public TCliTest {
protected:
    void SetUp() override {
        // An override replaces the fixture's SetUp instead of adding to it, so without this call
        // its preparation would not run.
        TCliTest::SetUp();
        Write("book.dat", MasterText);
    }
};

TEST_F(Arguments, EachBadArgumentIsNamedAndNothingIsWritten) {
    // Valid as it stands. It already holds --level, so adding --level 30 meets the test for
    // repeats and not the one for range; rows about the range of level or intelligence spell out
    // their own base.
    const std::vector<std::string> Book = {"book", "--level",  "5",         "--intelligence",
                                           "12",   "--master", "master.dat"};
    // Has no --level, so here a row can add --level 30 and reach the range test.
    const std::vector<std::string> Scroll = {"scroll", "--book", "book.dat", "--counts",
                                             "1,1,1,1,1,1,1,1,1"};
    // Base and More are joined in that order. More stays empty where the fault lies in Base itself
    // or in something it lacks. Named is looked for anywhere in the message, so it may be a part,
    // as "is not 9 counts" is for the list of ten.
    struct TCase {
        std::vector<std::string> Base;
        std::vector<std::string> More;
        std::string Named;  // what the message must mention
    };
    // Range rows sit just outside a bound: 0 and 30 for 1 to 29, 8 and 22 for 9 to 21, 4294967296
    // for a seed that ends at 4294967295. In the row with --output followed by --count, the next
    // option must not be swallowed as the value.
    const TCase Cases[] = {
        {Book, {"--specialty", "Wizard"}, "--specialty: unknown specialty \"Wizard\""},
        {Book, {"--level", "30"}, "--level is given twice"},
        {{"book", "--level", "30", "--intelligence", "12"}, {}, "--level: 30 is outside 1 to 29"},
        {{"book", "--level", "0", "--intelligence", "12"}, {}, "--level: 0 is outside 1 to 29"},
        {{"book", "--level", "five", "--intelligence", "12"},
         {},
         "--level: \"five\" is not a whole number"},
        {{"book", "--level", "5", "--intelligence", "8"},
         {},
         "--intelligence: 8 is outside 9 to 21"},
        {{"book", "--level", "5", "--intelligence", "22"},
         {},
         "--intelligence: 22 is outside 9 to 21"},
        {Book, {"--columns", "5"}, "--columns: 5 is outside 1 to 4"},
        {Book, {"--columns", "0"}, "--columns: 0 is outside 1 to 4"},
        {Book, {"--count", "0"}, "--count: 0 is outside 1 to 100000"},
        {Book, {"--seed", "-1"}, "--seed: -1 is outside 0 to 4294967295"},
        {Book, {"--seed", "4294967296"}, "--seed: 4294967296 is outside 0 to 4294967295"},
        {Book, {"--seed"}, "--seed needs a value"},
        {Book, {"--output", "--count", "2"}, "--output needs a value"},
        {Book, {"--common=yes"}, "--common takes no value"},
        {Book, {"--frobnicate"}, "unknown option \"--frobnicate\""},
        {Book, {"extra"}, "unexpected argument \"extra\""},
        {Book, {"--export", "out.dat"}, "--export and --output cannot be used together"},
        {Book, {"--print", "--count", "2"}, "--print and --output cannot be used together"},
        {Scroll, {"--print=desk"}, "--print and --output cannot be used together"},
        {{"book", "--level", "5", "--intelligence", "12", "--master", "missing.dat"},
         {},
         "--master: \"missing.dat\" does not exist"},
        {{"book", "--level", "5", "--intelligence", "12"},
         {},
         "no master list: \"SPELLS.DAT\" does not exist"},
        {{"book", "--level", "5", "--intelligence", "12", "--master", "."},
         {},
         "--master: \".\" is a directory"},
        {Scroll, {"--counts", "1,2"}, "--counts is given twice"},
        {{"scroll", "--book", "book.dat", "--counts", "1,2,3"},
         {},
         "--counts: \"1,2,3\" is not 9 counts"},
        {{"scroll", "--book", "book.dat", "--counts", "1,1,1,1,1,1,1,1,1,1"},
         {},
         "is not 9 counts"},
        {{"scroll", "--book", "book.dat", "--counts", "1,1,1,1,1,1,1,1,100"},
         {},
         "--counts: 100 is outside 0 to 99"},
        {{"scroll", "--book", "book.dat", "--counts", "1,1,,1,1,1,1,1,1"},
         {},
         "--counts: \"\" is not a whole number"},
        {{"scroll", "--book", "book.dat", "--counts", "1,1,x,1,1,1,1,1,1"},
         {},
         "--counts: \"x\" is not a whole number"},
        {{"scroll", "--counts", "1,1,1,1,1,1,1,1,1"}, {}, "--book is required"},
        {{"scroll", "--book", "book.dat"}, {}, "--counts is required"},
        {{"scroll", "--book", "missing.dat", "--counts", "1,1,1,1,1,1,1,1,1"},
         {},
         "--book: \"missing.dat\" does not exist"},
        {Scroll, {"--level", "30"}, "--level: 30 is outside 1 to 29"},
        {Scroll, {"--columns", "9"}, "--columns: 9 is outside 1 to 4"},
        {Scroll, {"--common"}, "unknown option \"--common\""},
        {{"check"}, {}, "FILE is required"},
        {{"check", "missing.dat"}, {}, "\"missing.dat\" does not exist"},
        {{"check", "book.dat", "other.dat"}, {}, "unexpected argument \"other.dat\""},
        {{"check", "book.dat", "--specialty", "mage"},
         {},
         "--specialty: unknown specialty \"mage\""},
        {{"check", "book.dat", "--intelligence", "30"},
         {},
         "--intelligence: 30 is outside 9 to 21"},
    };
    // Taken after SetUp, so book.dat and the master list count as present from the start.
    const std::vector<std::string> Before = Listing(Dir);
    for (const TCase& Case : Cases) {
        std::vector<std::string> Args = Case.Base;
        Args.insert(Args.end(), Case.More.begin(), Case.More.end());
        // Coming last, this option also serves some rows: it is the --output that --export and
        // --print clash with, and the word after a bare --seed, which must not pass for its value.
        if (Args.front() != "check")
            Args.insert(Args.end(), {"--output=out.txt"});  // proves nothing is written
        const TRunResult Result = Run(Args);
        const std::string Prefix = "quillory " + Args.front() + ": ";
        EXPECT_EQ(Result.Status, 2) << Case.Named;
        EXPECT_EQ(Result.Out, "") << Case.Named;
        EXPECT_TRUE(Result.Err.starts_with(Prefix)) << Result.Err;
        EXPECT_NE(Result.Err.find(Case.Named), std::string::npos) << Result.Err;
        // The first line feed must be the last character, which makes the message exactly one
        // line. With an empty message both sides would be npos and agree, so it is the prefix test
        // above that catches silence.
        EXPECT_EQ(Result.Err.find('\n'), Result.Err.size() - 1) << Result.Err;
    }
    EXPECT_EQ(Listing(Dir), Before);
}

TEST_F(Arguments, HelpPrintsTheUsageOfEachSubcommand) {
    for (const std::string Command : {"book", "scroll", "check"}) {
        // The second list puts an unknown option before --help: help still wins, with status 0 and
        // no complaint.
        for (const std::vector<std::string>& Args :
             {std::vector<std::string>{Command, "--help"},
              std::vector<std::string>{Command, "--bogus", "--help"}}) {
            const TRunResult Result = Run(Args);
            EXPECT_EQ(Result.Status, 0) << Command;
            EXPECT_TRUE(Result.Out.starts_with("Usage: quillory " + Command + " ")) << Result.Out;
            EXPECT_EQ(Result.Err, "");
        }
    }
}

// Anything else is the full-screen program's to answer: RunCommandLine
// leaves it alone and writes nothing.
TEST(RunCommandLine, LeavesOtherArgumentsToTheProgram) {
    // The strings are copied and not const because RunCommandLine takes char pointers into them.
    // "books" shows that a subcommand must match as a whole word, not by its beginning.
    for (std::vector<std::string> Words : {std::vector<std::string>{"quillory"},
                                           {"quillory", "--help"},
                                           {"quillory", "--version"},
                                           {"quillory", "books"}}) {
        // Holds bare pointers into Words, which therefore must stay unchanged until the call
        // returns.
        std::vector<char*> Argv;
        for (std::string& Word : Words) Argv.push_back(Word.data());
        // Ends the array with a null pointer as main's argv does; the count passed below comes
        // from Words and leaves it out.
        Argv.push_back(nullptr);
        std::ostringstream Out;
        std::ostringstream Err;
        EXPECT_EQ(RunCommandLine(static_cast<int>(Words.size()), Argv.data(), Out, Err),
                  NotASubcommand);
        EXPECT_EQ(Out.str() + Err.str(), "");
    }
}

}  // namespace
