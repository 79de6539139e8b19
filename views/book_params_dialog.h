// Spell Book Parameters: caster level, intelligence, specialty and which
// spells the new book is drawn from. Its record is TBookParams.
#pragma once

#include "tv/core/window.h"

class TBookParamsDialog : public TDialog {
public:
    TBookParamsDialog();
};
