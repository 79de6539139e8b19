/*
 * Moves whole files through binary streams, so CR LF pairs and zero bytes survive unchanged, and
 * lists the names in a directory.
 */
#include "tests/support/files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so sorting is what lets a test compare the list with
    // a fixed one.
    std::sort(names.begin(), names.end());
    return names;
}
