#include "views/print_options_dialog.h"

#include <memory>

#include "tv/controls/cluster.h"
#include "tv/widgets/button.h"
#include "views/dialog_style.h"

TPrintOptionsDialog::TPrintOptionsDialog(bool memorisedChoice)
    : TDialog(TRect(0, 0, 57, 9), "Print Options") {
    ApplyParameterDialogStyle(*this);
    Insert(std::make_unique<TRadioButtons>(
        TRect(2, 1, 15, 5), std::vector<std::string>{"To File", "LPT 1", "LPT 2", "LPT 3"}));
    Insert(std::make_unique<TRadioButtons>(
        TRect(16, 1, 31, 5),
        std::vector<std::string>{"1 column", "2 columns", "3 columns", "4 columns"}));
    Insert(std::make_unique<TRadioButtons>(
        TRect(32, 1, 55, 3), std::vector<std::string>{"Print Book & Page", "No Book & Page"}));
    if (memorisedChoice)
        Insert(std::make_unique<TCheckBoxes>(TRect(32, 3, 55, 4),
                                             std::vector<std::string>{"Memorised spells"}));
    InsertAcceptCancel(*this, TRect(15, 6, 25, 8), TRect(28, 6, 38, 8));
    SelectNext(false);
}
