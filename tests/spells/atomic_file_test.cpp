#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "spells/atomic_file.h"
#include "temp_dir.h"

namespace {

using AtomicFile = TTempDirTest;

TEST_F(AtomicFile, CommitReplacesTheTargetWithEverythingWritten)
{
    WriteBytes(PathOf("t.txt"), "old contents");
    chmod(PathOf("t.txt").c_str(), 0640);
    const std::string Big(200000, 'b');  // more than one buffer
    {
        TAtomicFile File(PathOf("t.txt"));
        ASSERT_TRUE(File.IsOpen());
        EXPECT_TRUE(File.Write("head "));
        EXPECT_TRUE(File.Write(Big));
        EXPECT_TRUE(File.Put('!'));
        const unsigned char Raw[] = {0, 255, 13};
        EXPECT_TRUE(File.Write(Raw, sizeof Raw));
        EXPECT_EQ(ReadBytes(PathOf("t.txt")), "old contents");  // untouched until Commit
        EXPECT_TRUE(File.Commit());
        EXPECT_FALSE(File.Commit());  // once only
    }
    EXPECT_EQ(ReadBytes(PathOf("t.txt")), "head " + Big + "!" + std::string("\0\xff\r", 3));
    struct stat Info {};
    ASSERT_EQ(stat(PathOf("t.txt").c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 0777, 0640u);  // the replaced file keeps its permissions
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFile, UncommittedOrFailedWritesLeaveTheTargetAndNoTemporary)
{
    WriteBytes(PathOf("t.txt"), "old");
    {
        TAtomicFile File(PathOf("t.txt"));
        File.Write("never committed");
    }
    EXPECT_EQ(ReadBytes(PathOf("t.txt")), "old");
    EXPECT_EQ(EntryCount(), 1u);

    TAtomicFile Missing(PathOf("absent/t.txt"));
    EXPECT_FALSE(Missing.IsOpen());
    EXPECT_FALSE(Missing.Write("x"));
    EXPECT_FALSE(Missing.Commit());
    EXPECT_NE(Missing.Error(), 0);

    // The target turns into a directory before Commit: the rename fails.
    TAtomicFile Raced(PathOf("later"));
    ASSERT_TRUE(Raced.IsOpen());
    Raced.Write("x");
    std::filesystem::create_directory(PathOf("later"));
    WriteBytes(PathOf("later/keep"), "k");
    EXPECT_FALSE(Raced.Commit());
    EXPECT_EQ(ReadBytes(PathOf("later/keep")), "k");
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(AtomicFile, SymbolicLinkIsFollowed)
{
    WriteBytes(PathOf("real.txt"), "old");
    std::filesystem::create_symlink("real.txt", PathOf("link.txt"));
    TAtomicFile File(PathOf("link.txt"));
    File.Write("new");
    ASSERT_TRUE(File.Commit());
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.txt")));
    EXPECT_EQ(ReadBytes(PathOf("real.txt")), "new");
}

TEST_F(AtomicFile, DeviceFileReportsWriteFailuresAndCreatesNothing)
{
    TDeviceFile Full("/dev/full");
    ASSERT_TRUE(Full.IsOpen());
    Full.Write("report text");  // buffered: the failure shows at the latest in Commit
    EXPECT_FALSE(Full.Commit());
    EXPECT_EQ(Full.Error(), ENOSPC);

    TDeviceFile Missing(PathOf("lp9"));
    EXPECT_FALSE(Missing.IsOpen());
    EXPECT_FALSE(Missing.Commit());
    EXPECT_EQ(EntryCount(), 0u);

    WriteBytes(PathOf("port"), "previous longer text");
    TDeviceFile Port(PathOf("port"));
    Port.Write(std::string("page"));
    EXPECT_TRUE(Port.Commit());
    EXPECT_EQ(ReadBytes(PathOf("port")), "page");
}

TEST_F(AtomicFile, NamedDevicesAreWrittenInPlaceNotReplaced)
{
    // Renaming over /dev/null would leave a plain file there for a user who
    // runs as root; only regular and new files go through a temporary file.
    const auto Device = OpenOutputFile("/dev/null");
    ASSERT_NE(dynamic_cast<TDeviceFile*>(Device.get()), nullptr);
    Device->Write("discarded");
    EXPECT_TRUE(Device->Commit());
    struct stat Info {};
    ASSERT_EQ(stat("/dev/null", &Info), 0);
    EXPECT_TRUE(S_ISCHR(Info.st_mode));

    EXPECT_NE(dynamic_cast<TAtomicFile*>(OpenOutputFile(PathOf("new.txt")).get()), nullptr);
    WriteBytes(PathOf("old.txt"), "old");
    EXPECT_NE(dynamic_cast<TAtomicFile*>(OpenOutputFile(PathOf("old.txt")).get()), nullptr);
}

}  // namespace
