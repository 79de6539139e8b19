#pragma once
// The terminal database entry curses would open for a terminal type, looked
// at before curses opens it.

#include <string>

// The first entry for `type` along the database's search path ($TERMINFO,
// ~/.terminfo, $TERMINFO_DIRS, the system's folders) when it is something
// other than a regular file: a FIFO would hang the lookup, a device could
// do worse. Empty when the first entry found is a regular file, or none is.
std::string UnsafeTerminfoEntry(const std::string& type);
