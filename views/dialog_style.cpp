/*
 * Gives dialogs a common look and their closing buttons; neither function touches data controls,
 * so a dialog inserts those itself, in the order of its record.
 */
#include "views/dialog_style.h"

#include <memory>

#include "tv/widgets/button.h"

void ApplyParameterDialogStyle(TDialog& dialog) {
    dialog.Palette = dpBlueDialog;
    dialog.HelpCtx = hcNoContext;
    dialog.Options |= ofCentered;
}

void InsertAcceptCancel(TDialog& dialog, const TRect& accept, const TRect& cancel) {
    dialog.Insert(std::make_unique<TButton>(accept, "~A~ccept", cmOK, bfDefault));
    dialog.Insert(std::make_unique<TButton>(cancel, "~C~ancel", cmCancel, bfNormal));
}
