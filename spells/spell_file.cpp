/*
 * Turns a spell file into a new list and writes a list back as lines. ReadSpellFile turns away a
 * source that did not open, then tries LoadInParts, and reads line by line into one list only when
 * that gives nothing. LoadSpellFile drops the result and the count and hands on the list alone.
 */
#include "spells/spell_file.h"

#include <optional>

#include "spells/atomic_file.h"
#include "spells/load_in_parts.h"
#include "spells/parallel.h"
#include "spells/spell_file_source.h"
#include "spells/spell_lines.h"

std::unique_ptr<TSpellList> LoadSpellFile(const std::string& fileName) {
    return ReadSpellFile(TSpellFileSource(fileName, TSourceKinds::RegularAndPipes)).List;
}

TSpellFileLoad ReadSpellFile(const TSpellFileSource& file) {
    if (!file.IsReadableFile()) return {nullptr, file.Opened()};
    if (std::optional<TSpellFileLoad> load = LoadInParts(file, WorkerThreads()))
        return std::move(*load);
    auto list = std::make_unique<TSpellList>(0, 0, 0);
    // Runs before ReadResult() is asked, which holds a failure only once a read has failed.
    const long count = ReadSpellLines(file, *list, [](std::string_view, long) { return false; });
    return {std::move(list), file.ReadResult(), count};
}

std::string NoSpellsFoundText(std::string_view name, long lines) {
    return "No spells found in " + std::string(name) + ": " + std::to_string(lines) +
           (lines == 1 ? " line" : " lines") + ", none a spell";
}

TResult ExportSpellFile(TSpellList& list, const std::string& fileName) {
    const TOpenedOutput output = OpenOutputFile(fileName);
    // Walked even when nothing opened, so that the cursor always ends nil.
    for (list.First(); list.Cursor != nullptr; list.Next())
        if (output.File) output.File->Write(SpellLine(*list.CurrentSpell()));
    return output.File ? output.File->Commit() : output.Result;
}
