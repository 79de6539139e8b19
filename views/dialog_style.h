// What every parameter dialog of the program shares: the blue palette,
// centring, no help context, and the Accept / Cancel pair at its foot.
#pragma once

#include "tv/core/window.h"

// Blue palette, no help context, centred on the desktop.
void ApplyParameterDialogStyle(TDialog& dialog);

// "~A~ccept" (cmOK, the default button) and "~C~ancel" (cmCancel).
void InsertAcceptCancel(TDialog& dialog, const TRect& accept, const TRect& cancel);
