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

constexpr uid_t NobodyId = 65534;

ino_t InodeOf(const std::string& Path) {
    struct stat Info {};
    return stat(Path.c_str(), &Info) == 0 ? Info.st_ino : 0;
}

// A process id that no process has any more.
pid_t DeadPid() {
    const pid_t Child = fork();
    if (Child == 0) _exit(0);
    int Status = 0;
    waitpid(Child, &Status, 0);
    return Child;
}

// Runs Body in a forked child as a user other than root (nobody) when the
// tests run as root, else as the same user; the child's exit status is
// Body's answer (0 for success).
int InChildProcess(const std::function<int()>& Body) {
    const pid_t Child = fork();
    if (Child == 0) {
        if (geteuid() == 0 && (setgid(NobodyId) != 0 || setuid(NobodyId) != 0)) _exit(100);
        _exit(Body());
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 200;
}

TEST_F(AtomicFile, CommitReplacesTheTargetWithEverythingWritten) {
    WriteFile(PathOf("t.txt"), "old contents");
    chmod(PathOf("t.txt").c_str(), 0640);
    const std::string Big(200000, 'b');  // more than one buffer
    {
        const TOpenedOutput Opened = OpenOutputFile(PathOf("t.txt"));
        ASSERT_NE(Opened.File, nullptr);
        TOutputFile& File = *Opened.File;
        ASSERT_TRUE(File.IsOpen());
        EXPECT_TRUE(File.Write("head "));
        EXPECT_TRUE(File.Write(Big));
        EXPECT_TRUE(File.Put('!'));
        const unsigned char Raw[] = {0, 255, 13};
        EXPECT_TRUE(File.Write(Raw, sizeof Raw));
        EXPECT_EQ(ReadFile(PathOf("t.txt")), "old contents");  // untouched until Commit
        EXPECT_TRUE(File.Commit());
        EXPECT_FALSE(File.Commit());  // once only
    }
    EXPECT_EQ(ReadFile(PathOf("t.txt")), "head " + Big + "!" + std::string("\0\xff\r", 3));
    struct stat Info {};
    ASSERT_EQ(stat(PathOf("t.txt").c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 0777, 0640u);  // the replaced file keeps its permissions
    EXPECT_EQ(Listing(Dir).size(), 1u);
}

TEST_F(AtomicFile, UncommittedOrFailedWritesLeaveTheTargetAndNoTemporary) {
    WriteFile(PathOf("t.txt"), "old");
    {
        const TOpenedOutput Opened = OpenOutputFile(PathOf("t.txt"));
        Opened.File->Write("never committed");
    }
    EXPECT_EQ(ReadFile(PathOf("t.txt")), "old");
    EXPECT_EQ(Listing(Dir).size(), 1u);

    const TOpenedOutput Missing = OpenOutputFile(PathOf("absent/t.txt"));
    EXPECT_EQ(Missing.File, nullptr);
    EXPECT_FALSE(Missing.Result);
    EXPECT_NE(Missing.Result.Errno(), 0);

    // The target turns into a directory before Commit: the rename fails.
    const TOpenedOutput Raced = OpenOutputFile(PathOf("later"));
    ASSERT_NE(Raced.File, nullptr);
    Raced.File->Write("x");
    std::filesystem::create_directory(PathOf("later"));
    WriteFile(PathOf("later/keep"), "k");
    EXPECT_FALSE(Raced.File->Commit());
    EXPECT_EQ(ReadFile(PathOf("later/keep")), "k");
    EXPECT_EQ(Listing(Dir).size(), 2u);
}

TEST_F(AtomicFile, SymbolicLinkIsFollowed) {
    WriteFile(PathOf("real.txt"), "old");
    std::filesystem::create_symlink("real.txt", PathOf("link.txt"));
    const TOpenedOutput Opened = OpenOutputFile(PathOf("link.txt"));
    ASSERT_NE(Opened.File, nullptr);
    Opened.File->Write("new");
    ASSERT_TRUE(Opened.File->Commit());
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.txt")));
    EXPECT_EQ(ReadFile(PathOf("real.txt")), "new");
}

TEST_F(AtomicFile, DeviceFileReportsWriteFailuresAndCreatesNothing) {
    TDeviceFile Full("/dev/full");
    ASSERT_TRUE(Full.IsOpen());
    Full.Write("report text");  // buffered: the failure shows at the latest in Commit
    EXPECT_FALSE(Full.Commit());
    EXPECT_EQ(Full.Error(), ENOSPC);

    TDeviceFile Missing(PathOf("lp9"));
    EXPECT_FALSE(Missing.IsOpen());
    EXPECT_FALSE(Missing.Commit());
    EXPECT_EQ(Listing(Dir).size(), 0u);

    WriteFile(PathOf("port"), "previous longer text");
    TDeviceFile Port(PathOf("port"));
    Port.Write(std::string("page"));
    EXPECT_TRUE(Port.Commit());
    EXPECT_EQ(ReadFile(PathOf("port")), "page");
}

TEST_F(AtomicFile, NamedDevicesAreWrittenInPlaceNotReplaced) {
    // Renaming over /dev/null would leave a plain file there for a user who
    // runs as root; only regular and new files go through a temporary file.
    const TOpenedOutput Device = OpenOutputFile("/dev/null");
    ASSERT_NE(dynamic_cast<TDeviceFile*>(Device.File.get()), nullptr);
    Device.File->Write("discarded");
    EXPECT_TRUE(Device.File->Commit());
    struct stat Info {};
    ASSERT_EQ(stat("/dev/null", &Info), 0);
    EXPECT_TRUE(S_ISCHR(Info.st_mode));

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
    const Case Cases[] = {
        {PathOf("new.txt"), TWriteWay::Replace, false},
        {PathOf("old.txt"), TWriteWay::Replace, true},
        {PathOf("to-old"), TWriteWay::Replace, true},
        {PathOf("linked.txt"), TWriteWay::InPlace, true},
        {"/dev/null", TWriteWay::Device, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Path);
        const TOutputLook Look = LookAtOutput(C.Path);
        ASSERT_TRUE(Look.Result);
        EXPECT_EQ(Look.Way, C.Way);
        EXPECT_EQ(Look.ReplacesFile(), C.ReplacesFile);
        const TOpenedOutput Opened = OpenOutputFile(C.Path);
        ASSERT_NE(Opened.File, nullptr);
        EXPECT_EQ(Opened.File->Way(), C.Way);
    }
    EXPECT_EQ(LookAtOutput(PathOf("to-old")).Target, PathOf("old.txt"));
    const TOutputLook Folder = LookAtOutput(Dir.string());
    EXPECT_FALSE(Folder.ReplacesFile());
    EXPECT_EQ(Folder.Result.Step, TStep::Open);
    EXPECT_EQ(Folder.Result.Errno(), EISDIR);
}

// Each failure names its own step: a full device fails writing, a target
// that turned into a folder fails the rename.
TEST_F(AtomicFile, ACommitThatFailsNamesTheStep) {
    TDeviceFile Full("/dev/full");
    Full.Write("report text");
    const TResult Written = Full.Commit();
    EXPECT_EQ(Written.Step, TStep::Write);
    EXPECT_EQ(Written.Errno(), ENOSPC);
    EXPECT_EQ(Written.Path, "/dev/full");

    const TOpenedOutput Raced = OpenOutputFile(PathOf("later"));
    ASSERT_NE(Raced.File, nullptr);
    Raced.File->Write("x");
    std::filesystem::create_directory(PathOf("later"));
    WriteFile(PathOf("later/keep"), "k");
    const TResult Renamed = Raced.File->Commit();
    EXPECT_EQ(Renamed.Step, TStep::Rename);
    EXPECT_NE(Renamed.Errno(), 0);
}

TEST_F(AtomicFile, HardLinkedFileIsWrittenInPlaceSoEveryLinkSeesIt) {
    WriteFile(PathOf("book.dat"), "old contents, longer than the new");
    ASSERT_EQ(link(PathOf("book.dat").c_str(), PathOf("also.dat").c_str()), 0);
    const ino_t Before = InodeOf(PathOf("book.dat"));
    {
        const TOpenedOutput Opened = OpenOutputFile(PathOf("book.dat"));
        ASSERT_NE(Opened.File, nullptr);
        TOutputFile& File = *Opened.File;
        ASSERT_TRUE(File.IsOpen());
        EXPECT_TRUE(File.Way() == TWriteWay::InPlace);
        File.Write("short");
        EXPECT_EQ(ReadFile(PathOf("also.dat")),
                  "old contents, longer than the new");  // not yet emptied
        ASSERT_TRUE(File.Commit());
    }
    EXPECT_EQ(InodeOf(PathOf("book.dat")), Before);
    EXPECT_EQ(ReadFile(PathOf("book.dat")), "short");
    EXPECT_EQ(ReadFile(PathOf("also.dat")), "short");
    EXPECT_EQ(Listing(Dir).size(), 2u);

    // Given up before anything went out: the file is as it was.
    {
        const TOpenedOutput Opened = OpenOutputFile(PathOf("book.dat"));
        Opened.File->Write("abandoned");
    }
    EXPECT_EQ(ReadFile(PathOf("also.dat")), "short");
}

TEST_F(AtomicFile, WritableFileInAFolderTheUserMayNotWriteIsWrittenInPlace) {
    // As root the writer drops to nobody in a child, since root may write
    // any folder; otherwise the child runs as the same user.
    const std::string Folder = PathOf("locked");
    std::filesystem::create_directory(Folder);
    const std::string Book = Folder + "/book.dat";
    WriteFile(Book, "old");
    chmod(Book.c_str(), 0666);
    chmod(Dir.c_str(), 0755);
    chmod(Folder.c_str(), 0555);
    const ino_t Before = InodeOf(Book);
    const int Status = InChildProcess([&] {
        const TOpenedOutput Opened = OpenOutputFile(Book);
        if (!Opened.File || Opened.File->Way() != TWriteWay::InPlace) return 1;
        Opened.File->Write("written in place");
        return Opened.File->Commit() ? 0 : 2;
    });
    EXPECT_EQ(Status, 0);
    EXPECT_EQ(ReadFile(Book), "written in place");
    EXPECT_EQ(InodeOf(Book), Before);

    // A new file there, or a file the user may not write, is still refused.
    const int Refused = InChildProcess([&] {
        const TOpenedOutput New = OpenOutputFile(Folder + "/new.dat");
        if (New.File || New.Result.Errno() != EACCES) return 1;
        return 0;
    });
    EXPECT_EQ(Refused, 0);
    chmod(Book.c_str(), 0444);
    const int ReadOnly = InChildProcess([&] {
        const TOpenedOutput Old = OpenOutputFile(Book);
        return !Old.File && Old.Result.Errno() == EACCES ? 0 : 1;
    });
    EXPECT_EQ(ReadOnly, 0);
    EXPECT_EQ(ReadFile(Book), "written in place");
    chmod(Folder.c_str(), 0755);
    EXPECT_EQ(Listing(Folder).size(), 1u);
}

TEST_F(AtomicFile, RootReplacingAnotherUsersFileKeepsOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root: only root may replace another user's file";
    WriteFile(PathOf("book.dat"), "old");
    ASSERT_EQ(chown(PathOf("book.dat").c_str(), NobodyId, NobodyId), 0);
    ASSERT_EQ(chmod(PathOf("book.dat").c_str(), 0640), 0);
    const ino_t Before = InodeOf(PathOf("book.dat"));
    const TOpenedOutput Opened = OpenOutputFile(PathOf("book.dat"));
    ASSERT_NE(Opened.File, nullptr);
    ASSERT_FALSE(Opened.File->Way() == TWriteWay::InPlace);
    Opened.File->Write("new");
    ASSERT_TRUE(Opened.File->Commit());
    struct stat Info {};
    ASSERT_EQ(stat(PathOf("book.dat").c_str(), &Info), 0);
    EXPECT_NE(Info.st_ino, Before);  // replaced, not written over
    EXPECT_EQ(Info.st_uid, NobodyId);
    EXPECT_EQ(Info.st_gid, NobodyId);
    EXPECT_EQ(Info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(PathOf("book.dat")), "new");
}

TEST_F(AtomicFile, AWriterKilledMidWriteLeavesNothingTheNextWriteKeeps) {
    WriteFile(PathOf("book.dat"), "old");
    int Ready[2];
    ASSERT_EQ(pipe(Ready), 0);
    const pid_t Child = fork();
    if (Child == 0) {
        const TOpenedOutput Opened = OpenOutputFile(PathOf("book.dat"));
        Opened.File->Write(std::string(300000, 'x'));  // several buffers out on disk
        (void)!write(Ready[1], "w", 1);
        for (;;) pause();
    }
    char Byte = 0;
    ASSERT_EQ(read(Ready[0], &Byte, 1), 1);
    kill(Child, SIGKILL);
    waitpid(Child, nullptr, 0);
    close(Ready[0]);
    close(Ready[1]);
    EXPECT_EQ(ReadFile(PathOf("book.dat")), "old");
    // The temporary file had no name yet: nothing is left (where the file
    // system has no nameless files, the next write removes it).
    const int Probe = open(Dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (Probe >= 0) {
        close(Probe);
        EXPECT_EQ(Listing(Dir).size(), 1u) << "the temporary file had a name while it was written";
    } else {
        std::printf("no nameless files here: the next write removes the named one\n");
    }

    // A stale named temporary of this target goes with the next write; one
    // whose writer still runs, and one of another target, stay.
    const std::string Stale = TemporaryFileName(PathOf("book.dat"), DeadPid(), 7);
    const std::string Busy = TemporaryFileName(PathOf("book.dat"), getppid(), 8);
    const std::string Other = TemporaryFileName(PathOf("other.dat"), DeadPid(), 9);
    for (const std::string& Name : {Stale, Busy, Other}) WriteFile(Name, std::string(1000, 'y'));
    EXPECT_EQ(Stale.substr(0, Dir.string().size() + 2),
              Dir.string() + "/.");  // hidden, beside the target
    const TOpenedOutput Opened = OpenOutputFile(PathOf("book.dat"));
    ASSERT_NE(Opened.File, nullptr);
    Opened.File->Write("new");
    ASSERT_TRUE(Opened.File->Commit());
    EXPECT_FALSE(std::filesystem::exists(Stale));
    EXPECT_TRUE(std::filesystem::exists(Busy));
    EXPECT_TRUE(std::filesystem::exists(Other));
    EXPECT_EQ(Listing(Dir).size(), 3u);
    EXPECT_EQ(ReadFile(PathOf("book.dat")), "new");
}

TEST_F(AtomicFile, DanglingLinkGetsItsFileAndALoopIsRefused) {
    std::filesystem::create_symlink("made.txt", PathOf("link.txt"));
    {
        const TOpenedOutput Opened = OpenOutputFile(PathOf("link.txt"));
        ASSERT_NE(Opened.File, nullptr);
        ASSERT_TRUE(Opened.File->IsOpen());
        Opened.File->Write("new");
        ASSERT_TRUE(Opened.File->Commit());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.txt")));
    EXPECT_EQ(ReadFile(PathOf("made.txt")), "new");

    // A link to a link to nothing in another folder, by absolute name.
    std::filesystem::create_directory(PathOf("sub"));
    std::filesystem::create_symlink(PathOf("sub/far.txt"), PathOf("sub/near"));
    std::filesystem::create_symlink("sub/near", PathOf("chain"));
    {
        const TOpenedOutput Opened = OpenOutputFile(PathOf("chain"));
        ASSERT_NE(Opened.File, nullptr);
        Opened.File->Write("far");
        ASSERT_TRUE(Opened.File->Commit());
    }
    EXPECT_EQ(ReadFile(PathOf("sub/far.txt")), "far");

    // A link into a folder that does not exist: nothing is made.
    std::filesystem::create_symlink("nowhere/x.txt", PathOf("lost"));
    const TOpenedOutput Lost = OpenOutputFile(PathOf("lost"));
    EXPECT_EQ(Lost.File, nullptr);
    EXPECT_EQ(Lost.Result.Errno(), ENOENT);

    std::filesystem::create_symlink("loop-b", PathOf("loop-a"));
    std::filesystem::create_symlink("loop-a", PathOf("loop-b"));
    std::filesystem::create_symlink("self", PathOf("self"));
    const std::size_t Before = Listing(Dir).size();
    for (const char* Name : {"loop-a", "self"}) {
        SCOPED_TRACE(Name);
        const TOpenedOutput Opened = OpenOutputFile(PathOf(Name));
        EXPECT_EQ(Opened.File, nullptr);
        EXPECT_FALSE(Opened.Result);
        EXPECT_EQ(Opened.Result.Errno(), ELOOP);
        EXPECT_TRUE(std::filesystem::is_symlink(PathOf(Name)));
    }
    // Through a looping folder the system's own reason comes back.
    const TOpenedOutput Inside = OpenOutputFile(PathOf("loop-a/x.txt"));
    EXPECT_EQ(Inside.Result.Errno(), ELOOP);
    EXPECT_EQ(Listing(Dir).size(), Before);
}

TEST_F(AtomicFile, PipeWithoutAReaderFailsAtOnceUnlessAskedToWait) {
    const std::string Fifo = PathOf("pipe");
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
    const auto Start = std::chrono::steady_clock::now();
    const TOpenedOutput Alone = OpenOutputFile(Fifo);
    EXPECT_EQ(Alone.File, nullptr);
    EXPECT_EQ(Alone.Result.Errno(), ENXIO);
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));

    // The export says why in its result, and the pipe stays a pipe.
    TSpellList List(0, 0, 0);
    List.InsertSpell(std::make_unique<TSpell>(1, "Amber Spark", 'P', 1, ' ', "alt"));
    const TResult Exported = ExportSpellFile(List, Fifo);
    EXPECT_FALSE(Exported);
    EXPECT_EQ(Exported.Errno(), ENXIO);
    struct stat Info {};
    ASSERT_EQ(lstat(Fifo.c_str(), &Info), 0);
    EXPECT_TRUE(S_ISFIFO(Info.st_mode));
    EXPECT_EQ(Listing(Dir).size(), 1u);

    // With a reader the bytes go through.
    const int Reader = open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(Reader, 0);
    const TOpenedOutput Read = OpenOutputFile(Fifo);
    ASSERT_NE(Read.File, nullptr);
    Read.File->Write("through");
    EXPECT_TRUE(Read.File->Commit());
    char Got[16] = {};
    EXPECT_EQ(read(Reader, Got, sizeof Got), 7);
    EXPECT_EQ(std::string(Got), "through");
    close(Reader);

    // Asked to wait, the open waits for a reader that comes later.
    std::string Heard;
    std::thread Late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const int Fd = open(Fifo.c_str(), O_RDONLY);
        char Buffer[16] = {};
        ssize_t Count = 0;
        while ((Count = read(Fd, Buffer, sizeof Buffer)) > 0)
            Heard.append(Buffer, static_cast<std::size_t>(Count));
        close(Fd);
    });
    const TOpenedOutput Waiting = OpenOutputFile(Fifo, true);
    ASSERT_NE(Waiting.File, nullptr);
    Waiting.File->Write("waited");
    EXPECT_TRUE(Waiting.File->Commit());
    Late.join();
    EXPECT_EQ(Heard, "waited");
}

}  // namespace
