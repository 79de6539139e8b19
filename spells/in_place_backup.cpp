#include "spells/in_place_backup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr const char* kBackupSuffix = ".quillory-backup";
// A file name fits in 255 bytes on every file system we meet.
constexpr std::size_t kMaxName = 255;

std::string StateFolder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state == '/')
        return state;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return std::string(home) + "/.local/state";
    return {};
}

std::string BackupFolder() {
    const std::string state = StateFolder();
    return state.empty() ? state : state + "/quillory/backups";
}

// The whole path of Target, so that backups of files of the same name in
// different folders differ; a relative name is taken from the current
// directory.
std::string AbsolutePath(const std::string& target) {
    if (!target.empty() && target.front() == '/') return target;
    std::string here(4096, '\0');
    if (getcwd(here.data(), here.size()) == nullptr) return target;
    here.resize(here.find('\0'));
    return (here == "/" ? "" : here) + "/" + target;
}

// A backup beside the file must be this user's: a file of that name that
// someone else put there is no backup of ours (and is never written over,
// nor followed). The state folder is the user's own.
bool IsBackup(const std::string& path, bool mustBeOwn) {
    struct stat info {};
    return !path.empty() && lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (!mustBeOwn || info.st_uid == geteuid());
}

}  // namespace

std::string BackupBeside(const std::string& target) { return target + kBackupSuffix; }

std::string BackupInStateFolder(const std::string& target) {
    const std::string folder = BackupFolder();
    if (folder.empty()) return folder;
    std::string name;
    for (const char c : AbsolutePath(target))
        name += c == '/' ? "%" : c == '%' ? "%%" : std::string(1, c);
    // A path too long for one name keeps its end, the part a user knows,
    // and a hash of the whole so that two such paths stay apart.
    const std::size_t room = kMaxName - std::string(kBackupSuffix).size() - 17;
    if (name.size() > room) {
        const std::size_t hash = std::hash<std::string>{}(name);
        char prefix[18];
        std::snprintf(prefix, sizeof prefix, "%016zx-", hash);
        name = prefix + name.substr(name.size() - room);
    }
    return folder + "/" + name + kBackupSuffix;
}

std::string LeftBackupOf(const std::string& target) {
    if (const std::string beside = BackupBeside(target); IsBackup(beside, true)) return beside;
    if (const std::string kept = BackupInStateFolder(target); IsBackup(kept, false)) return kept;
    return {};
}

int MakeStateBackupFolder() {
    const std::string folder = BackupFolder();
    if (folder.empty()) return ENOENT;
    // Each missing step is made; one that exists already is fine.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string step = folder.substr(0, slash);
        if (mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) return 0;
    }
}
