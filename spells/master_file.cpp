/*
 * Looks for the master list folder by folder and gives back a path, never an empty string. The
 * search within one folder prefers the exact name and falls back on a match without regard to
 * case. The search over several folders checks each answer for a real file, as the first search
 * names one even where there is none.
 */
#include "spells/master_file.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

#ifndef QUILLORY_DATA_DIR
#define QUILLORY_DATA_DIR "/usr/local/share/quillory"
#endif

static std::string InDirectory(const std::string& directory, const std::string& name) {
    return directory == "." ? name : (fs::path(directory) / name).string();
}

std::string FindMasterFile(const std::string& directory) {
    std::error_code ec;
    const std::string exact = InDirectory(directory, kMasterFileName);
    if (fs::is_regular_file(exact, ec)) return exact;

    // Sorted, so that the same file wins on every run when several match.
    std::vector<std::string> matches;
    // A folder that cannot be opened sets ec, so the loop does not run and the exact name is
    // returned.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (strcasecmp(name.c_str(), kMasterFileName) == 0 && it->is_regular_file(ec)) {
            matches.push_back(name);
        }
    }
    if (matches.empty()) return exact;
    // Byte order puts capitals first: "Spells.dat" wins over "spells.dat".
    std::sort(matches.begin(), matches.end());
    return InDirectory(directory, matches.front());
}

std::vector<std::string> MasterSearchDirectories() {
    std::vector<std::string> directories{"."};
    // A relative or empty XDG_DATA_HOME counts as unset, as the convention says.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        directories.push_back((fs::path(dataHome) / "quillory").string());
    } else if (home != nullptr && home[0] == '/') {
        directories.push_back((fs::path(home) / ".local/share/quillory").string());
    }
    directories.emplace_back(QUILLORY_DATA_DIR);
    return directories;
}

std::string FindMasterFile(const std::vector<std::string>& directories) {
    std::error_code ec;
    for (const std::string& directory : directories) {
        const std::string found = FindMasterFile(directory);
        if (fs::is_regular_file(found, ec)) return found;
    }
    return kMasterFileName;
}

std::string FindMasterFile() { return FindMasterFile(MasterSearchDirectories()); }
