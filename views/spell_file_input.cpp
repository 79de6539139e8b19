#include "views/spell_file_input.h"

#include <new>

#include "spells/spell_file.h"
#include "tv/base/text_layout.h"
#include "tv/widgets/msgbox.h"
#include "views/result_text.h"

std::string OutOfMemoryToRead(const std::string& name) {
    return "Not enough memory to read" + std::string(1, kLineBreak) + name;
}

TSpellFileRead ReadScreenSpellFile(const std::string& name) {
    TSpellFileRead read;
    const TSpellFileSource file(name, TSourceKinds::RegularOnly);
    read.Result = file.Opened();
    // A file that cannot be opened says nothing, as it always did; one of
    // the wrong kind says what it is.
    if (!file.IsOpen()) return read;
    if (!read.Result) {
        read.Problem = NotASpellFileText(name, file.Mode());
        return read;
    }
    try {
        TSpellFileLoad load = ReadSpellFile(file);
        if (load.FoundNoSpell()) {
            // Lines that gave nothing are no list the user meant: the box
            // says so, and there is no list, as for a file not read.
            read.Problem = NoSpellsFoundText(name, load.Lines);
            return read;
        }
        read.List = std::move(load.List);
        read.Result = std::move(load.Result);
    } catch (const std::bad_alloc&) {
        read.List.reset();
        read.OutOfMemory = true;
        read.Problem = OutOfMemoryToRead(name);
    }
    return read;
}

void ShowReadProblem(const TSpellFileRead& read) {
    // A file that could not be opened has an empty Problem, so it brings up no box here.
    if (!read.Problem.empty()) MessageBox(read.Problem, mfError | mfOKButton);
}

void ReportOutOfMemory(const std::string& what) {
    MessageBox("Not enough memory to" + std::string(1, kLineBreak) + what, mfError | mfOKButton);
}
