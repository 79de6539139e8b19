// A regular file cut into parts at line starts, so that each part can be
// read on a thread of its own and its lines be the ones a single line
// reader finds there.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "spells/spell_file_source.h"

struct TFilePart {
    off_t Begin = 0;
    off_t End = 0;
    bool AtDataStart = false;  // the first part: a byte-order mark may begin it
};

// The parts of File from where it stands to its end: at most Threads, each
// of at least LeastPartBytes. None when it is not worth it (one thread,
// fewer bytes than four parts) or cannot be done (no regular file, 4 GiB or
// more, whose texts' offsets would not fit in 32 bits).
std::vector<TFilePart> CutIntoParts(const TSpellFileSource& file, unsigned threads,
                                    std::size_t leastPartBytes);

struct TPartLines {
    long Lines = 0;
    bool Ended = false;  // by a read error or a byte 26: no later part counts
    int ReadError = 0;   // the system's error number, or 0
};

// Gives Visit each line of Part in order, as the line reader gives the
// lines of the whole file, to the part's end, a failed read (the line it
// cut short is not given) or a byte 26.
TPartLines ForEachLineOfPart(const TSpellFileSource& file, const TFilePart& part,
                             const std::function<void(std::string_view line)>& visit);

// The same while Visit gives true: the line for which it gives false is the
// last it is given, and the lines read are counted up to it.
TPartLines ForEachLineOfPartWhile(const TSpellFileSource& file, const TFilePart& part,
                                  const std::function<bool(std::string_view line)>& visit);
