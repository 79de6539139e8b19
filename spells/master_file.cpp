#include "spells/master_file.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

static std::string InDirectory(const std::string& directory, const std::string& name) {
    return directory == "." ? name : (fs::path(directory) / name).string();
}

std::string FindMasterFile(const std::string& directory) {
    std::error_code ec;
    const std::string exact = InDirectory(directory, MasterFileName);
    if (fs::is_regular_file(exact, ec)) return exact;

    // Sorted, so that the same file wins on every run when several match.
    std::vector<std::string> matches;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (strcasecmp(name.c_str(), MasterFileName) == 0 && it->is_regular_file(ec)) {
            matches.push_back(name);
        }
    }
    if (matches.empty()) return exact;
    std::sort(matches.begin(), matches.end());
    return InDirectory(directory, matches.front());
}
