#include "spells/spell_file.h"

#include "spells/atomic_file.h"
#include "spells/line_reader.h"
#include "spells/spell_file_source.h"
#include "spells/spell_line.h"
#include "spells/spell_load.h"

std::unique_ptr<TSpellList> LoadSpellFile(const std::string& FileName) {
    return ReadSpellFile(TSpellFileSource(FileName, TSourceKinds::RegularAndPipes)).List;
}

TSpellFileLoad ReadSpellFile(const TSpellFileSource& File) {
    if (!File.IsReadableFile()) return {nullptr, File.Opened()};
    TLineReader Lines = File.Lines();
    auto List = std::make_unique<TSpellList>(0, 0, 0);
    TSpellLoad Spells(*List);
    Spells.Expect(File.Size());
    TSpellLineReader Reader;
    TSpellFieldViews Fields;
    std::string_view Line;
    do {
        // A line cut short by a read error is dropped; the spells before it stay.
        if (!Lines.NextLine(Line)) break;
        if (Reader.Read(Line, Fields)) Spells.Add(Fields);
    } while (!Lines.AtEnd());
    Spells.Finish();
    return {std::move(List), File.ReadResult()};
}

TResult ExportSpellFile(TSpellList& List, const std::string& FileName) {
    const TOpenedOutput Output = OpenOutputFile(FileName);
    // Walked even when nothing opened, so that the cursor always ends nil.
    for (List.First(); List.Cursor != nullptr; List.Next())
        if (Output.File) Output.File->Write(SpellLine(*List.CurrentSpell()));
    return Output.File ? Output.File->Commit() : Output.Result;
}
