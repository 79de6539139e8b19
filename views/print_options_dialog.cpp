/*
 * Builds the controls of Print Options; the choices themselves travel through the dialog's record.
 * The controls that carry data must be inserted in the field order of TPrintOptions, since the
 * record is handed out in that order.
 */
#include "views/print_options_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "print/report_format.h"
#include "tv/controls/cluster.h"
#include "tv/widgets/button.h"
#include "tv/widgets/label.h"
#include "views/dialog_style.h"

namespace {

// The formats' labels in value order, two columns of three.
std::vector<std::string> FormatLabels() {
    std::vector<std::string> labels;
    // A label's position becomes the record's Format, which ChoosePrintDestination casts to
    // TReportFormat, so the list has to follow the enum's values.
    for (const TReportFormatInfo& info : ReportFormats()) labels.emplace_back(info.Label);
    return labels;
}

}  // namespace

TPrintOptionsDialog::TPrintOptionsDialog(bool memorisedChoice)
    : TDialog(TRect(0, 0, 57, 13), "Print Options") {
    ApplyParameterDialogStyle(*this);
    Insert(std::make_unique<TRadioButtons>(
        TRect(2, 1, 15, 5), std::vector<std::string>{"To File", "LPT 1", "LPT 2", "LPT 3"}));
    Insert(std::make_unique<TRadioButtons>(
        TRect(16, 1, 31, 5),
        std::vector<std::string>{"1 column", "2 columns", "3 columns", "4 columns"}));
    Insert(std::make_unique<TRadioButtons>(
        TRect(32, 1, 55, 3), std::vector<std::string>{"Print Book & Page", "No Book & Page"}));
    // The pointer is kept for the label below, which is linked to this group; the group must
    // therefore exist first.
    TView* format = Insert(std::make_unique<TRadioButtons>(TRect(2, 6, 55, 9), FormatLabels()));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 16, 6), "File ~f~ormat:", format));
    // Last, so that a dialog without it leaves the record's last field alone.
    if (memorisedChoice)
        Insert(std::make_unique<TCheckBoxes>(TRect(32, 3, 55, 4),
                                             std::vector<std::string>{"Memorised spells"}));
    InsertAcceptCancel(*this, TRect(15, 10, 25, 12), TRect(28, 10, 38, 12));
    SelectNext(false);
}
