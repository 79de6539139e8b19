/*
 * Loads a spell file named on the command line and turns a failed load into an argument error that
 * says why.
 */
#include "cli/spell_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "cli/arguments.h"
#include "spells/spell_file.h"

std::string UnreadableReason(const std::string& FileName) {
    struct stat Info {};
    if (stat(FileName.c_str(), &Info) != 0)
        return errno == ENOENT ? "does not exist" : std::strerror(errno);
    if (S_ISDIR(Info.st_mode)) return "is a directory";
    if (S_ISCHR(Info.st_mode) || S_ISBLK(Info.st_mode) || S_ISSOCK(Info.st_mode))
        return "is a device, not a spell file";
    // Reached when stat succeeds and no test above matches, for instance for a regular file
    // without read permission.
    return "cannot be read";
}

std::unique_ptr<TSpellList> LoadNamedSpellFile(const std::string& FileName, std::string_view What) {
    std::unique_ptr<TSpellList> List = LoadSpellFile(FileName);
    if (!List)
        throw TArgumentError(std::string(What) + ": " + Quoted(FileName) + " " +
                             UnreadableReason(FileName));
    return List;
}
