#pragma once
// Reading a directory for the file and change-directory dialogs, sorted
// without regard to case.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct TDirEntry {
    std::string Name;  // as stored, no trailing '/'
    bool IsDirectory = false;
    std::uintmax_t Size = 0;  // bytes, files only
    std::time_t ModTime = 0;  // last modification; 0 when unknown
};

// Case-insensitive name order, ties broken by the bytes so the order is total.
bool NameLess(const std::string& a, const std::string& b);
// The fold NameLess compares by: A-Z to a-z, every other byte as it is.
unsigned char NameFold(unsigned char c);

// The entries of `dir` for the file list: ".." first (not at "/"), then the
// subdirectories, then the files matching `wildcard`, each part sorted by
// NameLess. Names starting with '.' are left out unless the wildcard starts
// with '.'. False when the directory cannot be read (`entries` then empty).
bool ReadFileList(const std::string& dir, const std::string& wildcard,
                  std::vector<TDirEntry>& entries);

// The names of the subdirectories of `dir` (hidden ones left out), sorted.
// False when the directory cannot be read.
bool ReadSubdirectories(const std::string& dir, std::vector<std::string>& names);
