#pragma once
// Where the master list is looked for at start-up.

#include <string>
#include <vector>

inline constexpr const char* kMasterFileName = "SPELLS.DAT";

// The master list in `directory`: "SPELLS.DAT" itself when it is there,
// else the first name that matches it without regard to case (spells.dat),
// else "SPELLS.DAT" (which then fails to open).
std::string FindMasterFile(const std::string& directory);

// The folders searched, in order: the current directory ("."), the user's
// data folder ($XDG_DATA_HOME/quillory, by default ~/.local/share/quillory)
// and the data folder of the installation (share/quillory of its prefix).
std::vector<std::string> MasterSearchDirectories();

// The master list of the first of `directories` that holds one (as
// FindMasterFile finds it there); "SPELLS.DAT" in the current directory when
// none does.
std::string FindMasterFile(const std::vector<std::string>& directories);
// The same over MasterSearchDirectories().
std::string FindMasterFile();
