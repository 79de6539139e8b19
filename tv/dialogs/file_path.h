#pragma once
// Path handling for the file and change-directory dialogs: absolute paths
// of any length, normalised by text alone (no "." or ".." parts, no "//").

#include <string>
#include <string_view>
#include <vector>

// The process's current directory (any length); "/" when it cannot be read.
std::string CurrentDirectory();

// `path` as an absolute, normalised path: a relative path is taken against
// `base` (itself absolute). A trailing '/' is dropped except for "/".
std::string AbsolutePath(std::string_view base, std::string_view path);

// `path` (absolute) without "." and ".." parts or repeated slashes; ".."
// above the root stays at the root.
std::string NormalizePath(std::string_view path);

// dir + '/' + name without doubling the slash.
std::string JoinPath(std::string_view dir, std::string_view name);

// The directory part of `path` ("" when it has none, "/" for "/x").
std::string DirectoryPart(std::string_view path);
// What follows the last '/' (the whole text when there is none).
std::string NamePart(std::string_view path);

// The absolute directory `dir` and every ancestor, from "/" down:
// "/a/b" -> {"/", "/a", "/a/b"}.
std::vector<std::string> PathChain(std::string_view dir);

// Whether the path names an existing directory (following links).
bool IsDirectory(const std::string& path);
