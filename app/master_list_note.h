#pragma once
// What the master-list dialog says when start-up found no master list: what
// one is and where the sample lives, under the file list.

#include <string>

class TDialog;

// The note's text, three lines: the sample as the source holds it and as
// it is installed.
std::string NoMasterListNote();

// Makes Dialog (the file dialog) taller by the note's rows and puts the
// note in them; the controls stay where they were.
void AddNoMasterListNote(TDialog& dialog);
