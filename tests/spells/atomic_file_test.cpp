#include "spells/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "spells/spell_file.h"
#include "temp_dir.h"

namespace {

using AtomicFile = TTempDirTest;

constexpr uid_t kNobodyId = 65534;

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A process id that no process has any more.
pid_t DeadPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// Runs Body in a forked child as a user other than root (nobody) when the
// tests run as root, else as the same user; the child's exit status is
// Body's answer (0 for success).
int InChildProcess(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(kNobodyId) != 0 || setuid(kNobodyId) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(AtomicFile, CommitReplacesTheTargetWithEverythingWritten) {
    WriteFile(PathOf("t.txt"), "old contents");
    chmod(PathOf("t.txt").c_str(), 0640);
    const std::string big(200000, 'b');  // more than one buffer
    {
        const TOpenedOutput opened = OpenOutputFile(PathOf("t.txt"));
        ASSERT_NE(opened.File, nullptr);
        TOutputFile& file = *opened.File;
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Write("head "));
        EXPECT_TRUE(file.Write(big));
        EXPECT_TRUE(file.Put('!'));
        const unsigned char raw[] = {0, 255, 13};
        EXPECT_TRUE(file.Write(raw, sizeof raw));
        EXPECT_EQ(ReadFile(PathOf("t.txt")), "old contents");  // untouched until Commit
        EXPECT_TRUE(file.Commit());
        EXPECT_FALSE(file.Commit());  // once only
    }
    EXPECT_EQ(ReadFile(PathOf("t.txt")), "head " + big + "!" + std::string("\0\xff\r", 3));
    struct stat info {};
    ASSERT_EQ(stat(PathOf("t.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);  // the replaced file keeps its permissions
    EXPECT_EQ(Listing(dir_).size(), 1u);
}

TEST_F(AtomicFile, UncommittedOrFailedWritesLeaveTheTargetAndNoTemporary) {
    WriteFile(PathOf("t.txt"), "old");
    {
        const TOpenedOutput opened = OpenOutputFile(PathOf("t.txt"));
        opened.File->Write("never committed");
    }
    EXPECT_EQ(ReadFile(PathOf("t.txt")), "old");
    EXPECT_EQ(Listing(dir_).size(), 1u);

    const TOpenedOutput missing = OpenOutputFile(PathOf("absent/t.txt"));
    EXPECT_EQ(missing.File, nullptr);
    EXPECT_FALSE(missing.Result);
    EXPECT_NE(missing.Result.Errno(), 0);

    // The target turns into a directory before Commit: the rename fails.
    const TOpenedOutput raced = OpenOutputFile(PathOf("later"));
    ASSERT_NE(raced.File, nullptr);
    raced.File->Write("x");
    std::filesystem::create_directory(PathOf("later"));
    WriteFile(PathOf("later/keep"), "k");
    EXPECT_FALSE(raced.File->Commit());
    EXPECT_EQ(ReadFile(PathOf("later/keep")), "k");
    EXPECT_EQ(Listing(dir_).size(), 2u);
}

TEST_F(AtomicFile, SymbolicLinkIsFollowed) {
    WriteFile(PathOf("real.txt"), "old");
    std::filesystem::create_symlink("real.txt", PathOf("link.txt"));
    const TOpenedOutput opened = OpenOutputFile(PathOf("link.txt"));
    ASSERT_NE(opened.File, nullptr);
    opened.File->Write("new");
    ASSERT_TRUE(opened.File->Commit());
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.txt")));
    EXPECT_EQ(ReadFile(PathOf("real.txt")), "new");
}

TEST_F(AtomicFile, DeviceFileReportsWriteFailuresAndCreatesNothing) {
    TDeviceFile full("/dev/full");
    ASSERT_TRUE(full.IsOpen());
    full.Write("report text");  // buffered: the failure shows at the latest in Commit
    EXPECT_FALSE(full.Commit());
    EXPECT_EQ(full.Error(), ENOSPC);

    TDeviceFile missing(PathOf("lp9"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Commit());
    EXPECT_EQ(Listing(dir_).size(), 0u);

    WriteFile(PathOf("port"), "previous longer text");
    TDeviceFile port(PathOf("port"));
    port.Write(std::string("page"));
    EXPECT_TRUE(port.Commit());
    EXPECT_EQ(ReadFile(PathOf("port")), "page");
}

TEST_F(AtomicFile, NamedDevicesAreWrittenInPlaceNotReplaced) {
    // Renaming over /dev/null would leave a plain file there for a user who
    // runs as root; only regular and new files go through a temporary file.
    const TOpenedOutput device = OpenOutputFile("/dev/null");
    ASSERT_NE(dynamic_cast<TDeviceFile*>(device.File.get()), nullptr);
    device.File->Write("discarded");
    EXPECT_TRUE(device.File->Commit());
    struct stat info {};
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));

    EXPECT_NE(dynamic_cast<TAtomicFile*>(OpenOutputFile(PathOf("new.txt")).File.get()), nullptr);
    WriteFile(PathOf("old.txt"), "old");
    EXPECT_NE(dynamic_cast<TAtomicFile*>(OpenOutputFile(PathOf("old.txt")).File.get()), nullptr);
}

// One look decides the way, and the overwrite question reads the same look.
TEST_F(AtomicFile, OneLookChoosesReplaceInPlaceOrDevice) {
    WriteFile(PathOf("old.txt"), "old");
    WriteFile(PathOf("linked.txt"), "old");
    ASSERT_EQ(link(PathOf("linked.txt").c_str(), PathOf("twin.txt").c_str()), 0);
    std::filesystem::create_symlink("old.txt", PathOf("to-old"));
    struct Case {
        std::string Path;
        TWriteWay Way;
        bool ReplacesFile;
    };
    const Case cases[] = {
        {PathOf("new.txt"), TWriteWay::Replace, false},
        {PathOf("old.txt"), TWriteWay::Replace, true},
        {PathOf("to-old"), TWriteWay::Replace, true},
        {PathOf("linked.txt"), TWriteWay::InPlace, true},
        {"/dev/null", TWriteWay::Device, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        const TOutputLook look = LookAtOutput(c.Path);
        ASSERT_TRUE(look.Result);
        EXPECT_EQ(look.Way, c.Way);
        EXPECT_EQ(look.ReplacesFile(), c.ReplacesFile);
        const TOpenedOutput opened = OpenOutputFile(c.Path);
        ASSERT_NE(opened.File, nullptr);
        EXPECT_EQ(opened.File->Way(), c.Way);
    }
    EXPECT_EQ(LookAtOutput(PathOf("to-old")).Target, PathOf("old.txt"));
    const TOutputLook folder = LookAtOutput(dir_.string());
    EXPECT_FALSE(folder.ReplacesFile());
    EXPECT_EQ(folder.Result.Step, TStep::Open);
    EXPECT_EQ(folder.Result.Errno(), EISDIR);
}

// Each failure names its own step: a full device fails writing, a target
// that turned into a folder fails the rename.
TEST_F(AtomicFile, ACommitThatFailsNamesTheStep) {
    TDeviceFile full("/dev/full");
    full.Write("report text");
    const TResult written = full.Commit();
    EXPECT_EQ(written.Step, TStep::Write);
    EXPECT_EQ(written.Errno(), ENOSPC);
    EXPECT_EQ(written.Path, "/dev/full");

    const TOpenedOutput raced = OpenOutputFile(PathOf("later"));
    ASSERT_NE(raced.File, nullptr);
    raced.File->Write("x");
    std::filesystem::create_directory(PathOf("later"));
    WriteFile(PathOf("later/keep"), "k");
    const TResult renamed = raced.File->Commit();
    EXPECT_EQ(renamed.Step, TStep::Rename);
    EXPECT_NE(renamed.Errno(), 0);
}

TEST_F(AtomicFile, HardLinkedFileIsWrittenInPlaceSoEveryLinkSeesIt) {
    WriteFile(PathOf("book.dat"), "old contents, longer than the new");
    ASSERT_EQ(link(PathOf("book.dat").c_str(), PathOf("also.dat").c_str()), 0);
    const ino_t before = InodeOf(PathOf("book.dat"));
    {
        const TOpenedOutput opened = OpenOutputFile(PathOf("book.dat"));
        ASSERT_NE(opened.File, nullptr);
        TOutputFile& file = *opened.File;
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Way() == TWriteWay::InPlace);
        file.Write("short");
        EXPECT_EQ(ReadFile(PathOf("also.dat")),
                  "old contents, longer than the new");  // not yet emptied
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(InodeOf(PathOf("book.dat")), before);
    EXPECT_EQ(ReadFile(PathOf("book.dat")), "short");
    EXPECT_EQ(ReadFile(PathOf("also.dat")), "short");
    EXPECT_EQ(Listing(dir_).size(), 2u);

    // Given up before anything went out: the file is as it was.
    {
        const TOpenedOutput opened = OpenOutputFile(PathOf("book.dat"));
        opened.File->Write("abandoned");
    }
    EXPECT_EQ(ReadFile(PathOf("also.dat")), "short");
}

TEST_F(AtomicFile, WritableFileInAFolderTheUserMayNotWriteIsWrittenInPlace) {
    // As root the writer drops to nobody in a child, since root may write
    // any folder; otherwise the child runs as the same user.
    const std::string folder = PathOf("locked");
    std::filesystem::create_directory(folder);
    const std::string book = folder + "/book.dat";
    WriteFile(book, "old");
    chmod(book.c_str(), 0666);
    chmod(dir_.c_str(), 0755);
    chmod(folder.c_str(), 0555);
    const ino_t before = InodeOf(book);
    const int status = InChildProcess([&] {
        const TOpenedOutput opened = OpenOutputFile(book);
        if (!opened.File || opened.File->Way() != TWriteWay::InPlace) return 1;
        opened.File->Write("written in place");
        return opened.File->Commit() ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(book), "written in place");
    EXPECT_EQ(InodeOf(book), before);

    // A new file there, or a file the user may not write, is still refused.
    const int refused = InChildProcess([&] {
        const TOpenedOutput newFile = OpenOutputFile(folder + "/new.dat");
        if (newFile.File || newFile.Result.Errno() != EACCES) return 1;
        return 0;
    });
    EXPECT_EQ(refused, 0);
    chmod(book.c_str(), 0444);
    const int readOnly = InChildProcess([&] {
        const TOpenedOutput old = OpenOutputFile(book);
        return !old.File && old.Result.Errno() == EACCES ? 0 : 1;
    });
    EXPECT_EQ(readOnly, 0);
    EXPECT_EQ(ReadFile(book), "written in place");
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(Listing(folder).size(), 1u);
}

TEST_F(AtomicFile, RootReplacingAnotherUsersFileKeepsOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root: only root may replace another user's file";
    WriteFile(PathOf("book.dat"), "old");
    ASSERT_EQ(chown(PathOf("book.dat").c_str(), kNobodyId, kNobodyId), 0);
    ASSERT_EQ(chmod(PathOf("book.dat").c_str(), 0640), 0);
    const ino_t before = InodeOf(PathOf("book.dat"));
    const TOpenedOutput opened = OpenOutputFile(PathOf("book.dat"));
    ASSERT_NE(opened.File, nullptr);
    ASSERT_FALSE(opened.File->Way() == TWriteWay::InPlace);
    opened.File->Write("new");
    ASSERT_TRUE(opened.File->Commit());
    struct stat info {};
    ASSERT_EQ(stat(PathOf("book.dat").c_str(), &info), 0);
    EXPECT_NE(info.st_ino, before);  // replaced, not written over
    EXPECT_EQ(info.st_uid, kNobodyId);
    EXPECT_EQ(info.st_gid, kNobodyId);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(PathOf("book.dat")), "new");
}

TEST_F(AtomicFile, AWriterKilledMidWriteLeavesNothingTheNextWriteKeeps) {
    WriteFile(PathOf("book.dat"), "old");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        const TOpenedOutput opened = OpenOutputFile(PathOf("book.dat"));
        opened.File->Write(std::string(300000, 'x'));  // several buffers out on disk
        (void)!write(ready[1], "w", 1);
        for (;;) pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(ReadFile(PathOf("book.dat")), "old");
    // The temporary file had no name yet: nothing is left (where the file
    // system has no nameless files, the next write removes it).
    const int probe = open(dir_.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe >= 0) {
        close(probe);
        EXPECT_EQ(Listing(dir_).size(), 1u) << "the temporary file had a name while it was written";
    } else {
        std::printf("no nameless files here: the next write removes the named one\n");
    }

    // A stale named temporary of this target goes with the next write; one
    // whose writer still runs, and one of another target, stay.
    const std::string stale = TemporaryFileName(PathOf("book.dat"), DeadPid(), 7);
    const std::string busy = TemporaryFileName(PathOf("book.dat"), getppid(), 8);
    const std::string other = TemporaryFileName(PathOf("other.dat"), DeadPid(), 9);
    for (const std::string& name : {stale, busy, other}) WriteFile(name, std::string(1000, 'y'));
    EXPECT_EQ(stale.substr(0, dir_.string().size() + 2),
              dir_.string() + "/.");  // hidden, beside the target
    const TOpenedOutput opened = OpenOutputFile(PathOf("book.dat"));
    ASSERT_NE(opened.File, nullptr);
    opened.File->Write("new");
    ASSERT_TRUE(opened.File->Commit());
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(busy));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(Listing(dir_).size(), 3u);
    EXPECT_EQ(ReadFile(PathOf("book.dat")), "new");
}

// Names that someone else made beforehand, as a writer that numbered its
// temporaries would take them, stop no write; and a temporary named in a
// folder that was moved away before the rename goes with the failed rename.
TEST_F(AtomicFile, TemporaryNamesCannotBeGuessedOrLeftInAMovedFolder) {
    WriteFile(PathOf("book.dat"), "old");
    const std::string stem = ".book.dat~quillory-" + std::to_string(getpid()) + "-";
    for (int serial = 0; serial < 100; ++serial)
        WriteFile(PathOf(stem + std::to_string(serial) + ".tmp"), "");
    {
        const TOpenedOutput opened = OpenOutputFile(PathOf("book.dat"));
        ASSERT_NE(opened.File, nullptr) << opened.Result.Error.message();
        opened.File->Write("new");
        EXPECT_TRUE(opened.File->Commit());
    }
    EXPECT_EQ(ReadFile(PathOf("book.dat")), "new");
    EXPECT_EQ(Listing(dir_).size(), 101u);
    const std::string a = TemporaryFileName(PathOf("book.dat"), getpid(), 1);
    EXPECT_NE(a, TemporaryFileName(PathOf("book.dat"), getpid(), 2));

    std::filesystem::create_directory(PathOf("sub"));
    const TOpenedOutput opened = OpenOutputFile(PathOf("sub/book.dat"));
    ASSERT_NE(opened.File, nullptr);
    opened.File->Write("lost");
    std::filesystem::rename(PathOf("sub"), PathOf("moved"));
    WriteFile(PathOf("sub"), "a file where the folder was");
    EXPECT_FALSE(opened.File->Commit());
    EXPECT_TRUE(Listing(PathOf("moved")).empty());
}

TEST_F(AtomicFile, DanglingLinkGetsItsFileAndALoopIsRefused) {
    std::filesystem::create_symlink("made.txt", PathOf("link.txt"));
    {
        const TOpenedOutput opened = OpenOutputFile(PathOf("link.txt"));
        ASSERT_NE(opened.File, nullptr);
        ASSERT_TRUE(opened.File->IsOpen());
        opened.File->Write("new");
        ASSERT_TRUE(opened.File->Commit());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.txt")));
    EXPECT_EQ(ReadFile(PathOf("made.txt")), "new");

    // A link to a link to nothing in another folder, by absolute name.
    std::filesystem::create_directory(PathOf("sub"));
    std::filesystem::create_symlink(PathOf("sub/far.txt"), PathOf("sub/near"));
    std::filesystem::create_symlink("sub/near", PathOf("chain"));
    {
        const TOpenedOutput opened = OpenOutputFile(PathOf("chain"));
        ASSERT_NE(opened.File, nullptr);
        opened.File->Write("far");
        ASSERT_TRUE(opened.File->Commit());
    }
    EXPECT_EQ(ReadFile(PathOf("sub/far.txt")), "far");

    // A link into a folder that does not exist: nothing is made.
    std::filesystem::create_symlink("nowhere/x.txt", PathOf("lost"));
    const TOpenedOutput lost = OpenOutputFile(PathOf("lost"));
    EXPECT_EQ(lost.File, nullptr);
    EXPECT_EQ(lost.Result.Errno(), ENOENT);

    std::filesystem::create_symlink("loop-b", PathOf("loop-a"));
    std::filesystem::create_symlink("loop-a", PathOf("loop-b"));
    std::filesystem::create_symlink("self", PathOf("self"));
    const std::size_t before = Listing(dir_).size();
    for (const char* name : {"loop-a", "self"}) {
        SCOPED_TRACE(name);
        const TOpenedOutput opened = OpenOutputFile(PathOf(name));
        EXPECT_EQ(opened.File, nullptr);
        EXPECT_FALSE(opened.Result);
        EXPECT_EQ(opened.Result.Errno(), ELOOP);
        EXPECT_TRUE(std::filesystem::is_symlink(PathOf(name)));
    }
    // Through a looping folder the system's own reason comes back.
    const TOpenedOutput inside = OpenOutputFile(PathOf("loop-a/x.txt"));
    EXPECT_EQ(inside.Result.Errno(), ELOOP);
    EXPECT_EQ(Listing(dir_).size(), before);
}

TEST_F(AtomicFile, PipeWithoutAReaderFailsAtOnceUnlessAskedToWait) {
    const std::string fifo = PathOf("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    const TOpenedOutput alone = OpenOutputFile(fifo);
    EXPECT_EQ(alone.File, nullptr);
    EXPECT_EQ(alone.Result.Errno(), ENXIO);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // The export says why in its result, and the pipe stays a pipe.
    TSpellList list(0, 0, 0);
    list.InsertSpell(TSpell::Make(1, "Amber Spark", 'P', 1, ' ', "alt"));
    const TResult exported = ExportSpellFile(list, fifo);
    EXPECT_FALSE(exported);
    EXPECT_EQ(exported.Errno(), ENXIO);
    struct stat info {};
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Listing(dir_).size(), 1u);

    // With a reader the bytes go through.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const TOpenedOutput output = OpenOutputFile(fifo);
    ASSERT_NE(output.File, nullptr);
    output.File->Write("through");
    EXPECT_TRUE(output.File->Commit());
    char got[16] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 7);
    EXPECT_EQ(std::string(got), "through");
    close(reader);

    // Asked to wait, the open waits for a reader that comes later.
    std::string heard;
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const int fd = open(fifo.c_str(), O_RDONLY);
        char buffer[16] = {};
        ssize_t count = 0;
        while ((count = read(fd, buffer, sizeof buffer)) > 0)
            heard.append(buffer, static_cast<std::size_t>(count));
        close(fd);
    });
    const TOpenedOutput waiting = OpenOutputFile(fifo, true);
    ASSERT_NE(waiting.File, nullptr);
    waiting.File->Write("waited");
    EXPECT_TRUE(waiting.File->Commit());
    late.join();
    EXPECT_EQ(heard, "waited");
}

}  // namespace
