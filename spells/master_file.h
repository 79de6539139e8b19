#pragma once
// Where the master list is looked for at start-up.

#include <string>

inline constexpr const char* MasterFileName = "SPELLS.DAT";

// The master list in `directory`: "SPELLS.DAT" itself when it is there,
// else the first name that matches it without regard to case (spells.dat),
// else "SPELLS.DAT" (which then fails to open).
std::string FindMasterFile(const std::string& directory = ".");
