#include "spells/spell_file.h"

#include <optional>

#include "spells/atomic_file.h"
#include "spells/line_reader.h"
#include "spells/load_in_parts.h"
#include "spells/parallel.h"
#include "spells/spell_file_source.h"
#include "spells/spell_line.h"
#include "spells/spell_load.h"

std::unique_ptr<TSpellList> LoadSpellFile(const std::string& fileName) {
    return ReadSpellFile(TSpellFileSource(fileName, TSourceKinds::RegularAndPipes)).List;
}

TSpellFileLoad ReadSpellFile(const TSpellFileSource& file) {
    if (!file.IsReadableFile()) return {nullptr, file.Opened()};
    if (std::optional<TSpellFileLoad> load = LoadInParts(file, WorkerThreads()))
        return std::move(*load);
    TLineReader lines = file.Lines();
    auto list = std::make_unique<TSpellList>(0, 0, 0);
    TSpellLoad spells(*list);
    spells.Expect(file.Size());
    TSpellLineReader reader;
    TSpellFieldViews fields;
    std::string_view line;
    long count = 0;
    // A file without a byte has no line, not one empty line.
    while (!lines.AtEnd()) {
        // A line cut short by a read error is dropped; the spells before it stay.
        if (!lines.NextLine(line)) break;
        ++count;
        if (reader.Read(line, fields)) spells.Add(fields);
    }
    spells.Finish();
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
