// A large spell file read on every core: cut into parts at line starts,
// each part read and split on a thread of its own, then put together in
// file order and sorted on all of them, so that the list is the one a
// single reader builds from the same bytes.
#pragma once

#include <cstddef>
#include <optional>

#include "spells/spell_file.h"

// The least bytes of a part: a file of fewer than four parts is read by a
// single reader, as quick for it.
inline constexpr std::size_t kLeastPartBytes = std::size_t{2} << 20;

// ReadSpellFile's answer for File, read in parts of at least LeastPartBytes
// on up to Threads threads; nothing when it is not worth it (one thread, a
// small file, a file that repeats a few spells many times, whose spells
// one reader holds once where every part would hold them all) or cannot
// be done (a pipe, a file of 4 GiB or more).
std::optional<TSpellFileLoad> LoadInParts(const TSpellFileSource& file, unsigned threads,
                                          std::size_t leastPartBytes = kLeastPartBytes);
