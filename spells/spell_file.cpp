#include "spells/spell_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "spells/atomic_file.h"
#include "spells/line_reader.h"
#include "spells/spell_load.h"
#include "spells/spell_line.h"

namespace {

// A file descriptor for reading, closed when it goes.
class TReadFd {
public:
    // Without blocking on a named pipe that has no writer; reads block as usual.
    explicit TReadFd(const std::string& FileName) : Fd(open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        if (Fd < 0)
            return;
        const int Flags = fcntl(Fd, F_GETFL);
        if (fstat(Fd, &Info) != 0 || Flags < 0 || fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK) != 0)
            Info.st_mode = S_IFDIR;  // unknown: not taken for a file
    }
    ~TReadFd()
    {
        if (Fd >= 0)
            close(Fd);
    }
    TReadFd(const TReadFd&) = delete;
    TReadFd& operator=(const TReadFd&) = delete;

    // Open, and a file or a pipe. A directory is no spell file, and a device
    // (a terminal, /dev/zero) may never end.
    bool IsReadableFile() const { return Fd >= 0 && (S_ISREG(Info.st_mode) || S_ISFIFO(Info.st_mode)); }

    // A block as large as a small file, so that reading one does not take
    // (and clear) the whole default block.
    std::size_t BlockSize() const
    {
        constexpr std::size_t Small = 4096;
        constexpr std::size_t Large = 256 * 1024;
        return Size() == 0 ? Large : std::clamp(Size() + 1, Small, Large);
    }

    // The size of a regular file, 0 for anything else.
    std::size_t Size() const { return S_ISREG(Info.st_mode) ? static_cast<std::size_t>(Info.st_size) : 0; }

    long Read(char* Buffer, std::size_t Capacity) const
    {
        for (;;) {
            const ssize_t Got = read(Fd, Buffer, Capacity);
            if (Got >= 0 || errno != EINTR)
                return static_cast<long>(Got);
        }
    }

private:
    int Fd;
    struct stat Info {};
};

}  // namespace

std::unique_ptr<TSpellList> LoadSpellFile(const std::string& FileName)
{
    const TReadFd File(FileName);
    if (!File.IsReadableFile())
        return nullptr;
    TLineReader Lines([&File](char* Buffer, std::size_t Size) { return File.Read(Buffer, Size); }, File.BlockSize());
    auto List = std::make_unique<TSpellList>(0, 0, 0);
    TSpellLoad Spells(*List);
    Spells.Expect(File.Size());
    TSpellLineReader Reader;
    TSpellFieldViews Fields;
    std::string_view Line;
    do {
        // A line cut short by a read error is dropped; the spells before it stay.
        if (!Lines.NextLine(Line))
            break;
        if (Reader.Read(Line, Fields))
            Spells.Add(Fields);
    } while (!Lines.AtEnd());
    Spells.Finish();
    return List;
}

bool ExportSpellFile(TSpellList& List, const std::string& FileName)
{
    const std::unique_ptr<TOutputFile> File = OpenOutputFile(FileName);
    for (List.First(); List.Cursor != nullptr; List.Next())
        File->Write(SpellLine(*List.CurrentSpell()));
    return File->Commit();
}
