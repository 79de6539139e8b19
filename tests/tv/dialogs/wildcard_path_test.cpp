// The wildcard matcher and the path helpers behind the file dialogs.

#include <gtest/gtest.h>

#include "tv/dialogs/file_info_pane.h"
#include "tv/dialogs/file_path.h"
#include "tv/dialogs/wildcard.h"

namespace {

// Checks the pure string helpers behind the file dialogs, mostly as tables of inputs and expected
// results: wildcard matching, joining and normalising paths, splitting them, and shortening them
// for display. No dialog or terminal is needed. The loops print the failing inputs, so a new case
// only needs another row.
struct MatchCase {
    const char* Pattern;
    const char* Name;
    bool Matches;
};

TEST(Wildcard, MatchesLikeTheDosTradition) {
    // A pattern must cover the whole name: "*.dat" needs the dot, and "sp?lls" does not take
    // "spells.dat". A closing ".*" may match nothing at all. The long rows of x give several stars
    // very many ways to divide the name, which a matcher that tries them all would be slow to work
    // through.
    const MatchCase cases[] = {
        {"*.*", "spells.dat", true},
        {"*.*", "Makefile", true},  // no dot: *.* still lists it
        {"*.*", "a.b.c", true},
        {"*.DAT", "spells.dat", true},  // case does not matter
        {"*.dat", "SPELLS.DAT", true},
        {"*.dat", "spells.txt", false},
        {"*.dat", "dat", false},
        {"sp?lls.*", "spells", true},  // ".*" also takes a name without extension
        {"sp?lls.*", "spills.bak", true},
        {"sp?lls", "spells.dat", false},
        {"?", "", false},
        {"*", "", true},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"*x*x*x*", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy", true},
        {"*x*x*y", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", false},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(WildcardMatch(c.Pattern, c.Name), c.Matches) << c.Pattern << " vs " << c.Name;
    EXPECT_TRUE(IsWildcard("*.txt"));
    EXPECT_TRUE(IsWildcard("a?"));
    EXPECT_FALSE(IsWildcard("plain.txt"));
}

TEST(FilePath, NormalisesAndResolvesAgainstABase) {
    // In the second row ".." drops "w", the empty and "." parts vanish and so does the closing
    // slash, giving /home/x/y/z. An absolute path ignores the base, ".." at the root stays there,
    // and an empty path gives the base.
    const struct {
        const char* Base;
        const char* Path;
        const char* Expected;
    } cases[] = {
        {"/home/w", "book.txt", "/home/w/book.txt"},
        {"/home/w", "../x//y/./z/", "/home/x/y/z"},
        {"/home/w", "/abs//path/../file", "/abs/file"},
        {"/", "..", "/"},
        {"/", "../../etc", "/etc"},
        {"/a/b", ".", "/a/b"},
        {"/a/b/", "", "/a/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbsolutePath(c.Base, c.Path), c.Expected) << c.Base << " + " << c.Path;

    std::string deep = "/";
    for (int i = 0; i < 400; ++i) deep += "segment" + std::to_string(i) + "/";
    // "x/.." cancels itself out, so only the closing slash of `deep` is lost.
    std::string normal = AbsolutePath("/", deep + "x/..");
    EXPECT_EQ(normal, deep.substr(0, deep.size() - 1));  // long paths are never cut
}

TEST(FilePath, SplitsAndChainsPaths) {
    EXPECT_EQ(DirectoryPart("sub/*.txt"), "sub");
    // The root is kept as "/", so it differs from the empty result for a name without a directory.
    EXPECT_EQ(DirectoryPart("/x"), "/");
    EXPECT_EQ(DirectoryPart("name"), "");
    EXPECT_EQ(NamePart("sub/*.txt"), "*.txt");
    EXPECT_EQ(NamePart("name"), "name");
    EXPECT_EQ(PathChain("/a/b/c"), (std::vector<std::string>{"/", "/a", "/a/b", "/a/b/c"}));
    EXPECT_EQ(PathChain("/"), (std::vector<std::string>{"/"}));
    EXPECT_FALSE(CurrentDirectory().empty());
    EXPECT_EQ(CurrentDirectory().front(), '/');
}

TEST(FileInfoPane, LongDirectoriesShowTheirEnd) {
    EXPECT_EQ(TFileInfoPane::FitTail("/short", 10), "/short");
    // The ellipsis takes one of the 8 places, leaving the last 7 characters, "bb/cccc". Width
    // counts characters, not bytes: each letter in the next case takes two bytes in UTF-8.
    EXPECT_EQ(TFileInfoPane::FitTail("/aaaa/bbbb/cccc", 8), "\u2026bb/cccc");
    EXPECT_EQ(TFileInfoPane::FitTail("/d\u00e4\u00e4\u00e4\u00e4", 3),
              "\u2026\u00e4\u00e4");  // whole characters
    EXPECT_EQ(TFileInfoPane::FitTail(std::string(5000, 'x'), 20), "\u2026" + std::string(19, 'x'));
}

}  // namespace
