// Print Options: destination, number of columns, and whether the source
// book and page of each spell are printed. Its record is TPrintOptions.
#pragma once

#include "tv/core/window.h"

class TPrintOptionsDialog : public TDialog {
public:
    TPrintOptionsDialog();
};
