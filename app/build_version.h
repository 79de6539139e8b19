// The version of the program and the exact build it was made from.
#pragma once

// The project's version, such as "1.0".
extern const char* const kProgramVersion;

// `git describe --always --dirty` of the tree the program was built from, or
// "unknown" when it was not built from a git checkout.
extern const char* const kBuildDescription;
