#include "cli/spell_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "cli/arguments.h"
#include "spells/spell_file.h"

namespace {

bool IsDevice(mode_t Mode) { return S_ISCHR(Mode) || S_ISBLK(Mode) || S_ISSOCK(Mode); }

// Why the file did not open, from the open's own reason.
std::string NotOpenedReason(int Errno) {
    if (Errno == ENOENT) return "does not exist";
    if (Errno == EACCES || Errno == EPERM) return "cannot be read";
    if (Errno == ENXIO)
        return "is a device, not a spell file";  // a socket, a device without driver
    return std::strerror(Errno);
}

}  // namespace

std::string UnreadableReason(const TSpellFileSource& File) {
    if (!File.IsOpen()) return NotOpenedReason(File.Opened().Errno());
    if (S_ISDIR(File.Mode())) return "is a directory";
    if (IsDevice(File.Mode())) return "is a device, not a spell file";
    return "cannot be read";
}

std::unique_ptr<TSpellList> ReadSpellFileNamed(const std::string& FileName, std::string& Reason) {
    const TSpellFileSource File(FileName, CommandLineKinds);
    TSpellFileLoad Load = ReadSpellFile(File);
    if (!Load.List) Reason = UnreadableReason(File);
    return std::move(Load.List);
}

std::unique_ptr<TSpellList> LoadNamedSpellFile(const std::string& FileName, std::string_view What) {
    std::string Reason;
    std::unique_ptr<TSpellList> List = ReadSpellFileNamed(FileName, Reason);
    if (!List) throw TArgumentError(std::string(What) + ": " + Quoted(FileName) + " " + Reason);
    return List;
}
