#pragma once
// Whole files as bytes, for the tests.

#include <filesystem>
#include <string>

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file with the bytes (binary: no newline translation).
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
