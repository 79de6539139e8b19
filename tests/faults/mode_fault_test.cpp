// A replaced file whose mode cannot be set (a file system that refuses
// chmod) is a failed write, not a file that silently comes out readable by
// all. The refusal is made here by standing in for fchmod.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "spells/atomic_file.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

std::atomic<int> gFchmodRefusal{0};  // the errno fchmod gives, 0 to let it through

}  // namespace

extern "C" int fchmod(int fd, mode_t mode) {
    if (const int refusal = gFchmodRefusal.load(); refusal != 0) {
        errno = refusal;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fchmod, fd, mode));
}

TEST(ModeFault, AModeThatCannotBeKeptFailsTheWriteAndLeavesTheFile) {
    TTempDir dir("quillory-mode");
    const std::string book = (dir / "private.dat").string();
    WriteFile(book, "secret old text");
    ASSERT_EQ(chmod(book.c_str(), 0600), 0);
    gFchmodRefusal = EPERM;
    const TOpenedOutput opened = OpenOutputFile(book);
    gFchmodRefusal = 0;
    EXPECT_EQ(opened.File, nullptr);
    EXPECT_EQ(opened.Result.Step, TStep::Open);
    EXPECT_EQ(opened.Result.Errno(), EPERM);
    EXPECT_EQ(ReadFile(book), "secret old text");
    struct stat info {};
    ASSERT_EQ(stat(book.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(Listing(dir.Path()).size(), 1u);
}
