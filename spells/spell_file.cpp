#include "spells/spell_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "spells/atomic_file.h"
#include "spells/line_reader.h"
#include "spells/spell_batch.h"
#include "spells/spell_line.h"

namespace {

// A file descriptor for reading, closed when it goes.
class TReadFd {
public:
    explicit TReadFd(const std::string& FileName) : Fd(open(FileName.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (Fd >= 0 && fstat(Fd, &Info) != 0)
            Info.st_mode = S_IFDIR;  // unknown: not taken for a file
    }
    ~TReadFd()
    {
        if (Fd >= 0)
            close(Fd);
    }
    TReadFd(const TReadFd&) = delete;
    TReadFd& operator=(const TReadFd&) = delete;

    // Open, and not a directory (a directory is no spell file).
    bool IsReadableFile() const { return Fd >= 0 && !S_ISDIR(Info.st_mode); }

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
    TLineReader Lines([&File](char* Buffer, std::size_t Size) { return File.Read(Buffer, Size); });
    TSpellBatch Spells;
    Spells.Reserve(File.Size());
    TSpellFields Fields;
    std::string Line;
    do {
        // A line cut short by a read error is dropped; the spells before it stay.
        if (!Lines.ReadLine(Line))
            break;
        if (ReadSpellLine(Line, Fields))
            Spells.Add(Fields);
    } while (!Lines.AtEnd());
    auto List = std::make_unique<TSpellList>(0, 0, 0);
    Spells.InsertInto(*List);
    return List;
}

bool ExportSpellFile(TSpellList& List, const std::string& FileName)
{
    const std::unique_ptr<TOutputFile> File = OpenOutputFile(FileName);
    for (List.First(); List.Cursor != nullptr; List.Next())
        File->Write(SpellLine(*List.CurrentSpell()));
    return File->Commit();
}
