// Reading directories for the file lists.

#include "tv/dialogs/dir_listing.h"

#include <gtest/gtest.h>

#include "tests/tv/dialogs/temp_tree.h"

namespace {

// Reads a small real directory tree through ReadFileList and ReadSubdirectories and compares what
// comes back. Each test gets a fresh tree from SetUp. Shown flattens the entries to names, with a
// slash after directories, so one comparison covers order, kind and filtering.
std::vector<std::string> Shown(const std::vector<TDirEntry>& entries) {
    std::vector<std::string> names;
    for (const TDirEntry& e : entries) names.push_back(e.Name + (e.IsDirectory ? "/" : ""));
    return names;
}

class DirListing : public ::testing::Test {
protected:
    // The mixed case is deliberate test data: in plain byte order "Zeta" would come before "alpha"
    // and "README" before "notes.dat".
    void SetUp() override {
        tree_.Dir("Zeta");
        tree_.Dir("alpha");
        tree_.Dir(".hiddendir");
        tree_.File("beta.TXT", "12345");
        tree_.File("Alpha.txt");
        tree_.File("README");
        tree_.File(".profile");
        tree_.File("notes.dat");
    }
    TempTree tree_;
};

TEST_F(DirListing, ParentFirstThenDirectoriesThenMatchingFilesCaseInsensitively) {
    std::vector<TDirEntry> entries;
    ASSERT_TRUE(ReadFileList(tree_.Root(), "*.*", entries));
    EXPECT_EQ(Shown(entries), (std::vector<std::string>{"../", "alpha/", "Zeta/", "Alpha.txt",
                                                        "beta.TXT", "notes.dat", "README"}));
    // Entry 4 is beta.TXT, written with the five bytes "12345".
    EXPECT_EQ(entries[4].Size, 5u);
    EXPECT_NE(entries[4].ModTime, 0);

    // The vector still holds the first listing, so this also checks that a read replaces old
    // entries and does not append to them.
    ASSERT_TRUE(ReadFileList(tree_.Root(), "*.txt", entries));
    EXPECT_EQ(Shown(entries),
              (std::vector<std::string>{"../", "alpha/", "Zeta/", "Alpha.txt", "beta.TXT"}));
}

TEST_F(DirListing, HiddenNamesOnlyForAWildcardStartingWithADot) {
    std::vector<TDirEntry> entries;
    // The wildcard filters files only: "alpha" and "Zeta" stay although they do not match.
    ASSERT_TRUE(ReadFileList(tree_.Root(), ".*", entries));
    EXPECT_EQ(Shown(entries),
              (std::vector<std::string>{"../", ".hiddendir/", "alpha/", "Zeta/", ".profile"}));
}

TEST_F(DirListing, RootHasNoParentAndMissingDirectoriesFail) {
    std::vector<TDirEntry> entries;
    ASSERT_TRUE(ReadFileList("/", "*.*", entries));
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(entries.front().Name, "..");

    EXPECT_FALSE(ReadFileList(tree_.Path("missing"), "*.*", entries));
    // The root's listing from above must be gone after the failed read.
    EXPECT_TRUE(entries.empty());
    std::vector<std::string> names;
    // README exists but is a file, so it cannot be read as a directory.
    EXPECT_FALSE(ReadSubdirectories(tree_.Path("README"), names));
}

TEST_F(DirListing, SubdirectoriesSortedWithoutHiddenOnes) {
    std::vector<std::string> names;
    ASSERT_TRUE(ReadSubdirectories(tree_.Root(), names));
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Zeta"}));
}

}  // namespace
