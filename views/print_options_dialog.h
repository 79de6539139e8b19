// Print Options: destination, number of columns, whether the source book
// and page of each spell are printed, the format of a file and, for a book,
// whether its memorised spells follow. Its record is TPrintOptions (without
// the memorised choice, the record's last field is left as it was).
#pragma once

#include "tv/core/window.h"

class TPrintOptionsDialog : public TDialog {
public:
    explicit TPrintOptionsDialog(bool memorisedChoice = false);
};
