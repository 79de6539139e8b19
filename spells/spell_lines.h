// The one loop that reads the lines of a spell file into a list, in file
// order, for the spell reader and the book-file reader alike.
#pragma once

#include <string_view>

#include "spells/line_reader.h"
#include "spells/spell_file_source.h"
#include "spells/spell_line.h"
#include "spells/spell_list.h"
#include "spells/spell_load.h"

// Reads every line of File into List as a spell file is read; a line cut
// short by a read error ends the reading, and the spells before it stay.
// TakeOther(line, number) sees each line first: a line it takes (true) is
// read as no spell. Returns the number of lines read.
template <typename TTakeOther>
long ReadSpellLines(const TSpellFileSource& file, TSpellList& list, TTakeOther&& takeOther) {
    TLineReader lines = file.Lines();
    TSpellLoad spells(list);
    spells.Expect(file.Size());
    TSpellLineReader reader;
    TSpellFieldViews fields;
    std::string_view line;
    long count = 0;
    // A file without a byte has no line, not one empty line.
    while (!lines.AtEnd()) {
        if (!lines.NextLine(line)) break;
        ++count;
        if (takeOther(line, count)) continue;
        if (reader.Read(line, fields)) spells.Add(fields);
    }
    spells.Finish();
    return count;
}
