// A file that must be written over (a hard-linked one, one in a folder the
// user may not write) keeps its old bytes through every failure: a full
// disk, a file-size limit, a kill in the middle.

#include "spells/in_place_backup.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "spells/atomic_file.h"
#include "temp_dir.h"

namespace {

constexpr uid_t kNobodyId = 65534;

class InPlaceBackup : public TTempDirTest {
protected:
    void SetUp() override {
        TTempDirTest::SetUp();
        chmod(dir_.c_str(), 0755);
        state_ = PathOf("state");
        std::filesystem::create_directory(state_);
        chmod(state_.c_str(), 0777);
        setenv("XDG_STATE_HOME", state_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        if (!mounted_.empty()) umount(mounted_.c_str());
        TTempDirTest::TearDown();
    }

    // A hard-linked file, so that it is written in place.
    std::string LinkedFile(const std::string& folder, const std::string& bytes) {
        const std::string file = folder + "/book.dat";
        WriteFile(file, bytes);
        EXPECT_EQ(link(file.c_str(), (folder + "/twin.dat").c_str()), 0);
        return file;
    }

    // A small file system of its own that fills up; empty where none can be made.
    std::string SmallDisk() {
        const std::string folder = PathOf("disk");
        std::filesystem::create_directory(folder);
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return {};
        mounted_ = folder;
        return folder;
    }

    std::string state_;
    std::string mounted_;
};

// Writes Bytes through the writer the path gets, and says how it went.
TResult WriteThrough(const std::string& path, const std::string& bytes) {
    const TOpenedOutput opened = OpenOutputFile(path);
    if (!opened.File) return opened.Result;
    opened.File->Write(bytes);
    return opened.File->Commit();
}

TEST_F(InPlaceBackup, AFailedWriteLeavesTheOldBytesAndNoBackup) {
    const std::string old(10000, 'o');
    // The disk has no room for the new text: refused before the file is touched.
    if (const std::string disk = SmallDisk(); disk.empty()) {
        std::printf("no small file system could be mounted here: the full disk is left out\n");
    } else {
        const std::string file = LinkedFile(disk, old);
        const TResult result = WriteThrough(file, std::string(200000, 'n'));
        EXPECT_EQ(result.Errno(), ENOSPC);
        EXPECT_EQ(ReadFile(file), old);
        EXPECT_EQ(Listing(disk).size(), 2u);  // the file and its twin, no backup
    }

    // A file-size limit stops the new text half-way: the old goes back.
    const std::string file = LinkedFile(dir_.string(), old);
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20000, 20000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const TResult result = WriteThrough(file, std::string(50000, 'n'));
        _exit(result.Errno() == EFBIG && result.Problem == TWriteProblem::OldContentPutBack ? 0
                                                                                            : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(LeftBackupOf(file), "");

    // Nothing failing: the new text, the same inode, no backup.
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    EXPECT_TRUE(WriteThrough(file, "short"));
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFile(PathOf("twin.dat")), "short");
    EXPECT_EQ(LeftBackupOf(file), "");

    // A name with no room for the backup's suffix keeps its backup in the
    // state folder instead.
    const std::string longName = PathOf(std::string(250, 'L'));
    WriteFile(longName, old);
    ASSERT_EQ(link(longName.c_str(), PathOf("long-twin").c_str()), 0);
    EXPECT_TRUE(WriteThrough(longName, "long"));
    EXPECT_EQ(ReadFile(PathOf("long-twin")), "long");
    EXPECT_EQ(LeftBackupOf(longName), "");
}

// A writer killed at random moments, over and over: each time the file
// holds a whole text, or a backup does; and a backup left makes the next
// write stop and say where it is. Beside the file where its folder takes
// one, else in the state folder.
TEST_F(InPlaceBackup, AKilledWriteLeavesABackupTheNextWriteNames) {
    struct Case {
        const char* Name;
        std::string Folder;
        bool AsNobody;  // the folder is not the writer's to write
        std::string BackupFolder;
    };
    const std::string locked = PathOf("locked");
    std::filesystem::create_directory(locked);
    const Case cases[] = {
        {"hard-linked", dir_.string(), false, dir_.string()},
        {"read-only folder", locked, true, state_ + "/quillory/backups"},
    };
    const std::string first(3000000, 'a');
    const std::string second(2000000, 'b');
    std::mt19937 random(12345);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = c.AsNobody ? c.Folder + "/book.dat" : LinkedFile(c.Folder, first);
        if (c.AsNobody) {
            WriteFile(file, first);
            chmod(file.c_str(), 0666);
            chmod(c.Folder.c_str(), 0555);
        }
        std::string left;
        for (int trial = 0; trial < 40 && left.empty(); ++trial) {
            const pid_t child = fork();
            if (child == 0) {
                if (c.AsNobody && (setgid(kNobodyId) != 0 || setuid(kNobodyId) != 0)) _exit(100);
                for (bool one = true;; one = !one) WriteThrough(file, one ? second : first);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            left = LeftBackupOf(file);
            const std::string now = ReadFile(file);
            if (left.empty()) {
                EXPECT_TRUE(now == first || now == second) << "trial " << trial;
                continue;
            }
            const std::string kept = ReadFile(left);
            EXPECT_TRUE(now == first || now == second || kept == first || kept == second)
                << "trial " << trial;
        }
        ASSERT_FALSE(left.empty()) << "no kill came while a backup was kept";
        EXPECT_EQ(std::filesystem::path(left).parent_path(), c.BackupFolder);
        const std::string before = ReadFile(file);
        const TResult next = WriteThrough(file, "new");
        EXPECT_EQ(next.Problem, TWriteProblem::BackupLeft);
        EXPECT_EQ(next.Backup, left);
        EXPECT_EQ(ReadFile(file), before);
        std::filesystem::remove(left);
        EXPECT_TRUE(WriteThrough(file, "new")) << "once the backup is dealt with, writing goes on";
        chmod(c.Folder.c_str(), 0755);
    }
}

}  // namespace
