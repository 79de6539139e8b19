// Writing into a folder that other users may write too (sticky and
// world-writable, as /tmp): a link someone else planted there is not
// followed, as the kernel would not follow it for an open, and a file of
// someone else's that may not be renamed over is written in place.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "spells/atomic_file.h"
#include "temp_dir.h"
#include "tests/support/other_user.h"

namespace {

constexpr uid_t kNobodyId = 65534;

class SharedFolder : public TTempDirTest {
protected:
    void SetUp() override {
        TTempDirTest::SetUp();
        if (!other_.Made()) GTEST_SKIP() << other_.WhyNot();
        chmod(dir_.c_str(), 0755);
        shared_ = PathOf("shared");
        std::filesystem::create_directory(shared_);
        chmod(shared_.c_str(), 01777);
        WriteFile(PathOf("precious.conf"), "keep me");
    }

    // Makes a symbolic link at Where to Target, owned by Owner.
    void LinkAs(uid_t owner, const std::string& target, const std::string& where) {
        ASSERT_EQ(symlink(target.c_str(), where.c_str()), 0);
        ASSERT_EQ(lchown(where.c_str(), owner, other_.Gid()), 0);
    }

    TOtherUser other_;
    std::string shared_;
};

TEST_F(SharedFolder, ALinkOfAnotherUserIsNotFollowedButOnesTheKernelFollowsAre) {
    const std::string precious = PathOf("precious.conf");
    const std::string planted = shared_ + "/report.txt";
    // Made by the other user itself, as in real life.
    ASSERT_EQ(RunAsUser(other_.Uid(), other_.Gid(),
                        [&] { return symlink(precious.c_str(), planted.c_str()) == 0 ? 0 : 1; }),
              0);
    const std::string dangling = shared_ + "/new.txt";
    LinkAs(other_.Uid(), PathOf("made-by-root.txt"), dangling);
    // A link of root's own in a private folder leading to the planted one.
    std::filesystem::create_symlink(planted, PathOf("mine"));

    for (const std::string& path : {planted, dangling, PathOf("mine")}) {
        SCOPED_TRACE(path);
        const TOutputLook look = LookAtOutput(path);
        EXPECT_EQ(look.Result.Step, TStep::Open);
        EXPECT_EQ(look.Result.Errno(), EACCES);  // what "echo > link" says
        const TOpenedOutput opened = OpenOutputFile(path);
        EXPECT_EQ(opened.File, nullptr);
        EXPECT_EQ(opened.Result.Errno(), EACCES);
    }
    EXPECT_EQ(ReadFile(precious), "keep me");
    EXPECT_FALSE(std::filesystem::exists(PathOf("made-by-root.txt")));

    // The kernel follows a link of the writer's own, and one whose owner
    // owns the folder.
    LinkAs(0, precious, shared_ + "/own");
    const std::string owned = PathOf("owned");
    std::filesystem::create_directory(owned);
    ASSERT_EQ(chown(owned.c_str(), other_.Uid(), other_.Gid()), 0);
    chmod(owned.c_str(), 01777);
    LinkAs(other_.Uid(), precious, owned + "/folder-owners");
    for (const std::string& path : {shared_ + "/own", owned + "/folder-owners"}) {
        SCOPED_TRACE(path);
        const TOpenedOutput opened = OpenOutputFile(path);
        ASSERT_NE(opened.File, nullptr);
        opened.File->Write("rewritten");
        EXPECT_TRUE(opened.File->Commit());
        EXPECT_TRUE(std::filesystem::is_symlink(path));
    }
    EXPECT_EQ(ReadFile(precious), "rewritten");
}

// The shell's "> file" may write another user's world-writable file in a
// sticky folder, yet a rename over it is refused: it is written in place,
// and stays the other user's.
TEST_F(SharedFolder, AnotherUsersWritableFileIsWrittenInPlaceAndStaysTheirs) {
    const std::string theirs = shared_ + "/notes.txt";
    WriteFile(theirs, "their old notes");
    ASSERT_EQ(chown(theirs.c_str(), other_.Uid(), other_.Gid()), 0);
    ASSERT_EQ(chmod(theirs.c_str(), 0666), 0);
    const int status = RunAsUser(kNobodyId, kNobodyId, [&] {
        const TOpenedOutput opened = OpenOutputFile(theirs);
        if (!opened.File) return 1;
        if (opened.File->Way() != TWriteWay::InPlace) return 2;
        opened.File->Write("nobody's words");
        return opened.File->Commit() ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(theirs), "nobody's words");
    struct stat info {};
    ASSERT_EQ(stat(theirs.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, other_.Uid());
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(Listing(shared_).size(), 1u);
}

}  // namespace
