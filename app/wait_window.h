#pragma once
// The small centred "Working....  Please Wait" box shown while a spell file
// is read or a book is generated.

#include "tv/core/window.h"

class TWaitWindow : public TWindow {
public:
    TWaitWindow();
};
