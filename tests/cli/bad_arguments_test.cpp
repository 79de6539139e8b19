// Every bad argument: one line naming it on standard error, exit status 2,
// nothing written. And each subcommand's --help.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "tests/cli/cli_fixture.h"

namespace {

// Checks how the program answers its arguments, by exit status, standard output and standard
// error. Tables pair argument lists with the expected message, and a loop runs each entry. Status
// 2 marks refused arguments, status 0 a request for help, and status 1 a screen program that
// accepted its arguments but found no terminal. The last test calls RunCommandLine directly with
// its own streams, to see that words which are no subcommand are passed over in silence.
class Arguments : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        // Written after the base class has done its own set-up. The scroll and check cases need a
        // book that can be read, so that the argument under test is what gets refused.
        Write("book.dat", kMasterText);
    }
};

TEST_F(Arguments, EachBadArgumentIsNamedAndNothingIsWritten) {
    // These two lists are complete command lines. An entry that adds words to one of them
    // therefore has its fault in the added words, or in how they clash with what is already there.
    const std::vector<std::string> book = {"book", "--level",  "5",         "--intelligence",
                                           "12",   "--master", "master.dat"};
    const std::vector<std::string> scroll = {"scroll", "--book", "book.dat", "--counts",
                                             "1,1,1,1,1,1,1,1,1"};
    // The arguments are Base followed by More. Entries that leave out an option, or give another
    // value to one the shared lists already hold, spell out their own Base and leave More empty.
    struct TCase {
        std::vector<std::string> Base;
        std::vector<std::string> More;
        std::string Named;  // what the message must mention
    };
    // A repeated option is reported as such before its value is judged: adding --level 30 to book
    // gives "given twice", so the range check needs a Base of its own. Range cases sit just past
    // the limits where they can: seeds run from 0 to 4294967295, the largest 32-bit unsigned
    // number, and -1 and 4294967296 are each one step outside. A single dash can begin a value, so
    // -1 is judged as a number, but a word starting with two dashes is not taken as one, which is
    // why --output followed by --count lacks its value.
    const TCase cases[] = {
        {book, {"--specialty", "Wizard"}, "--specialty: unknown specialty \"Wizard\""},
        {book, {"--level", "30"}, "--level is given twice"},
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
        {book, {"--columns", "5"}, "--columns: 5 is outside 1 to 4"},
        {book, {"--columns", "0"}, "--columns: 0 is outside 1 to 4"},
        {book, {"--count", "0"}, "--count: 0 is outside 1 to 100000"},
        {book, {"--seed", "-1"}, "--seed: -1 is outside 0 to 4294967295"},
        {book, {"--seed", "4294967296"}, "--seed: 4294967296 is outside 0 to 4294967295"},
        {book, {"--seed"}, "--seed needs a value"},
        {book, {"--memorise", "all"}, "--memorise takes random, not \"all\""},
        {book, {"--memorise"}, "--memorise needs a value"},
        {book, {"--output", "--count", "2"}, "--output needs a value"},
        {book, {"--common=yes"}, "--common takes no value"},
        {book, {"--frobnicate"}, "unknown option \"--frobnicate\""},
        {book,
         {"--format", "pdf"},
         "--format: \"pdf\" is not one of text, md, html, json, cards, vtt"},
        {scroll, {"--format", "HTML"}, "--format: \"HTML\" is not one of"},
        {book, {"extra"}, "unexpected argument \"extra\""},
        {book, {"--export", "out.dat"}, "--export and --output cannot be used together"},
        {book, {"--print", "--count", "2"}, "--print and --output cannot be used together"},
        {scroll, {"--print=desk"}, "--print and --output cannot be used together"},
        {{"book", "--level", "5", "--intelligence", "12", "--master", "missing.dat"},
         {},
         "--master: \"missing.dat\" does not exist"},
        {{"book", "--level", "5", "--intelligence", "12"},
         {},
         "no master list: \"SPELLS.DAT\" does not exist"},
        {{"book", "--level", "5", "--intelligence", "12", "--master", "."},
         {},
         "--master: \".\" is a directory"},
        {scroll, {"--counts", "1,2"}, "--counts is given twice"},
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
        {scroll, {"--level", "30"}, "--level: 30 is outside 1 to 29"},
        {scroll, {"--columns", "9"}, "--columns: 9 is outside 1 to 4"},
        {scroll, {"--common"}, "unknown option \"--common\""},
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
    // Taken once before the loop and compared once after it, so a file left behind by any of the
    // cases shows up.
    const std::vector<std::string> before = Listing(dir_);
    for (const TCase& testCase : cases) {
        std::vector<std::string> args = testCase.Base;
        args.insert(args.end(), testCase.More.begin(), testCase.More.end());
        // The added option also matters to some of the messages. It is the --output that the
        // --export and --print entries clash with, and it follows a trailing --seed or --memorise,
        // which must still report a missing value instead of swallowing it. The check cases go
        // without it.
        if (args.front() != "check")
            args.insert(args.end(), {"--output=out.txt"});  // proves nothing is written
        const TRunResult result = Run(args);
        // The message names the subcommand too, for example "quillory scroll: ".
        const std::string prefix = "quillory " + args.front() + ": ";
        EXPECT_EQ(result.Status, 2) << testCase.Named;
        EXPECT_EQ(result.Out, "") << testCase.Named;
        EXPECT_TRUE(result.Err.starts_with(prefix)) << result.Err;
        EXPECT_NE(result.Err.find(testCase.Named), std::string::npos) << result.Err;
        // The first line break must be the last character, which means exactly one line. An empty
        // message would pass here, as size() - 1 wraps to npos, but the prefix check above has
        // already failed it.
        EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
    }
    EXPECT_EQ(Listing(dir_), before);
}

TEST_F(Arguments, HelpPrintsTheUsageOfEachSubcommand) {
    for (const std::string command : {"book", "scroll", "check"}) {
        // The second list puts an unknown option before --help: the request for help wins, with
        // status 0 and no complaint.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{command, "--help"},
              std::vector<std::string>{command, "--bogus", "--help"}}) {
            const TRunResult result = Run(args);
            EXPECT_EQ(result.Status, 0) << command;
            // The space after the subcommand makes sure its whole name is matched.
            EXPECT_TRUE(result.Out.starts_with("Usage: quillory " + command + " ")) << result.Out;
            EXPECT_EQ(result.Err, "");
        }
    }
}

// The screen program takes --master FILE and book files; what it refuses,
// it names before any terminal is needed, with its usage after.
TEST_F(Arguments, TheScreenProgramTakesAMasterListAndBookFiles) {
    // Unlike the table above, this one holds the complete first line, which is compared for
    // equality.
    struct TCase {
        std::vector<std::string> Args;
        int Status;
        std::string FirstLine;
    };
    // Where status 1 is expected, the arguments have passed and the program stops for want of a
    // terminal, so these entries count on Run not giving it one. The book files need not exist,
    // because the terminal is checked before any of them is opened.
    const std::vector<TCase> cases = {
        {{"--master"}, 2, "quillory: --master needs a value"},
        {{"--master", "book.dat", "--version"}, 2, "quillory: unknown option \"--version\""},
        {{"--master", "book.dat", "--master", "book.dat"}, 2, "quillory: --master is given twice"},
        {{"--masters", "book.dat"}, 2, "quillory: unknown argument: \"--masters\""},
        // Accepted: only the missing terminal stops it.
        {{"--master", "book.dat"}, 1, "quillory: standard input and output must be a terminal"},
        {{"--master=book.dat"}, 1, "quillory: standard input and output must be a terminal"},
        // Other words are book files to open.
        {{"--master=book.dat", "merla.qbk", "./book"},
         1,
         "quillory: standard input and output must be a terminal"},
        {{"merla.qbk", "--master", "book.dat"},
         1,
         "quillory: standard input and output must be a terminal"},
    };
    for (const TCase& testCase : cases) {
        const TRunResult result = Run(testCase.Args);
        EXPECT_EQ(result.Status, testCase.Status) << testCase.FirstLine;
        EXPECT_EQ(result.Out, "");
        // The comparison stops at the first line break because a refusal goes on with the usage
        // text. Without a line break, find gives npos and substr returns the whole message.
        EXPECT_EQ(result.Err.substr(0, result.Err.find('\n')), testCase.FirstLine);
        if (testCase.Status == 2) {
            EXPECT_NE(result.Err.find("Usage: quillory [--master FILE | --help | --version]"),
                      std::string::npos)
                << result.Err;
        }
    }
    // --help is accepted after --master, whereas --version in the same place is refused in the
    // table above.
    const TRunResult help = Run({"--master", "book.dat", "--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: quillory [--master FILE")) << help.Out;
}

// Anything else is the full-screen program's to answer: RunCommandLine
// leaves it alone and writes nothing.
TEST(RunCommandLine, LeavesOtherArgumentsToTheProgram) {
    // The words are copied for each round because argv needs pointers to characters that are not
    // const. The entry "books" shows that a word merely beginning with a subcommand's name does
    // not count as one.
    for (std::vector<std::string> words : {std::vector<std::string>{"quillory"},
                                           {"quillory", "--help"},
                                           {"quillory", "--version"},
                                           {"quillory", "books"}}) {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        // Like the argv of main, the array ends in a null pointer that the count leaves out:
        // "quillory --help" gives a count of 2 and three pointers. The pointers lead into the
        // strings of words, which must stay unchanged until the call returns.
        argv.push_back(nullptr);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(static_cast<int>(words.size()), argv.data(), out, err),
                  kNotASubcommand);
        // Joining the two outputs checks in one comparison that both streams stayed empty.
        EXPECT_EQ(out.str() + err.str(), "");
    }
}

}  // namespace
