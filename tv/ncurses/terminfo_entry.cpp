#include "tv/ncurses/terminfo_entry.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// Where curses looks when TERMINFO_DIRS leaves an empty place, and after it.
constexpr std::string_view kSystemFolders[] = {"/etc/terminfo", "/lib/terminfo",
                                               "/usr/share/terminfo"};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::vector<std::string> SearchPath() {
    std::vector<std::string> folders;
    if (const std::string own = Environment("TERMINFO"); !own.empty()) folders.push_back(own);
    if (const std::string home = Environment("HOME"); !home.empty())
        folders.push_back(home + "/.terminfo");
    const std::string dirs = Environment("TERMINFO_DIRS");
    for (std::size_t from = 0; !dirs.empty() && from <= dirs.size();) {
        std::size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        if (to > from)
            folders.push_back(dirs.substr(from, to - from));
        else
            folders.emplace_back(kSystemFolders[2]);
        from = to + 1;
    }
    for (std::string_view folder : kSystemFolders) folders.emplace_back(folder);
    return folders;
}

}  // namespace

std::string UnsafeTerminfoEntry(const std::string& type) {
    // Curses refuses such names itself, before it opens anything.
    if (type.empty() || type == "." || type == ".." || type.find('/') != std::string::npos)
        return {};
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(type[0]));
    for (const std::string& folder : SearchPath()) {
        // The entry sits under its first letter, or under that letter's
        // code in hex where file names ignore case.
        for (const std::string& sub : {std::string(1, type[0]), std::string(hex)}) {
            const std::string entry = folder + "/" + sub + "/" + type;
            struct stat info {};
            if (stat(entry.c_str(), &info) != 0) continue;
            if (S_ISREG(info.st_mode)) return {};
            return entry;
        }
    }
    return {};
}
