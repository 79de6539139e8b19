/*
 * Opens a named file, turns away whatever is not a regular file, and loads the rest into a spell
 * list. Failures come back as fields of the result, and the text for the user is only stored
 * there. Showing it is a separate step for the caller.
 */
#include "views/spell_file_input.h"

#include <sys/stat.h>

#include <new>

#include "spells/spell_file.h"
#include "tv/base/text_layout.h"
#include "tv/widgets/msgbox.h"

namespace {

// Called only once S_ISREG has failed, so the last return covers the kinds not tested here.
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

}  // namespace

std::string OutOfMemoryToRead(const std::string& name) {
    return "Not enough memory to read" + std::string(1, kLineBreak) + name;
}

TSpellFileRead ReadScreenSpellFile(const std::string& name) {
    TSpellFileRead read;
    // Opened without waiting for a pipe's writer, and judged and read as
    // what was opened, so that nothing put in its place afterwards is read.
    const TSpellFileSource file(name);
    if (!file.IsOpen()) return read;
    if (!S_ISREG(file.Mode())) {
        read.Problem = "Cannot read" + std::string(1, kLineBreak) + name + kLineBreak + "It is " +
                       KindOf(file.Mode()) + ", not a file of spells.";
        return read;
    }
    // Only std::bad_alloc is turned into a result; other exceptions pass on to the caller.
    try {
        read.List = LoadSpellFile(file);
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
