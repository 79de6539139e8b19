// Print Options: destination, number of columns, whether the source book
// and page of each spell are printed, and the format of a file. Its record
// is TPrintOptions.
#pragma once

#include "tv/core/window.h"

class TPrintOptionsDialog : public TDialog {
public:
    TPrintOptionsDialog();
};
