#pragma once
// Whole files as bytes, and what a directory holds, for the tests.

#include <filesystem>
#include <string>
#include <vector>

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file with the bytes (binary: no newline translation).
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// The names of the directory's entries, hidden ones too, sorted; throws
// std::filesystem::filesystem_error when it cannot be read.
std::vector<std::string> Listing(const std::filesystem::path& dir);
