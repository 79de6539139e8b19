// Where the program keeps its own files: the desktop between runs in
// $XDG_STATE_HOME/quillory/ (default ~/.local/state/quillory/), the user's
// settings in $XDG_CONFIG_HOME/quillory/ (default ~/.config/quillory/), and
// reading and writing those small files.
#pragma once

#include <cstddef>
#include <string>

#include "spells/result.h"

// The folders, or empty when neither the variable nor HOME gives an
// absolute path (the program then keeps nothing).
std::string StateFolder();
std::string ConfigFolder();

// Makes Folder and any missing parents; Folder itself, when made here, is
// private to the user (0700): a desktop may hold whole books.
TResult MakeKeptFolder(const std::string& folder);

struct TKeptFileRead {
    bool Exists = false;
    TResult Result;  // a failure other than "there is no such file"
    std::string Text;
};

// Reads a regular file of at most Limit bytes; anything else (a device, a
// pipe, a larger file) is refused without waiting on it.
TKeptFileRead ReadKeptFile(const std::string& path, std::size_t limit);

// Replaces Path as a whole with Text through the one file writer: the old
// file stays whole until the new one is complete. A new file takes the
// user's umask.
TResult WriteKeptFile(const std::string& path, const std::string& text);

// Path names a regular file (links followed).
bool IsRegularFile(const std::string& path);
