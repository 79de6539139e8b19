/*
 * Makes temporary directories and switches the working directory, each destructor undoing what its
 * constructor did.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

TTempDir::TTempDir(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X characters in place, so pattern then holds the
    // real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary directory " + pattern);
    path_ = fs::canonical(pattern);
}

TTempDir::~TTempDir() {
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

TWorkingDir::TWorkingDir(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }

TWorkingDir::~TWorkingDir() {
    std::error_code ignored;
    fs::current_path(old_, ignored);
}
