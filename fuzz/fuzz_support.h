// What the fuzz targets share: scratch files, snapshots of spell lists, and
// the oracle's way to fail (an abort, which libFuzzer and the replayer both
// take as a crash).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/reference_reader.h"
#include "spells/spell_list.h"

// A file path of this process's own in a scratch directory (tmpfs when there
// is one); removed when the process ends.
const std::string& ScratchPath(const std::string& name);
void WriteScratch(const std::string& path, std::string_view bytes);
std::string ReadScratch(const std::string& path);

// The spells of a list in list order, read through its cursor walk.
std::vector<TReferenceSpell> Snapshot(TSpellList& list);
// Checks Count, LevelCount, strict CompareSpells order, levels 1..9, the
// walk both ways and SpellAt for every index of every level.
void CheckListInvariants(TSpellList& list);

// Stops the run with a message when Condition is false.
void Require(bool condition, const char* what);
