/*
 * Builds and runs modal message boxes. A table of button flags drives both the sizing and the
 * building, so the measured row and the inserted buttons agree. MessageBox measures the text
 * against the desktop, MessageBoxRect builds the dialog for that rectangle and hands its ownership
 * to ScreenRoot, whose result is the answer.
 */
#include "tv/widgets/msgbox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tv/base/text.h"
#include "tv/base/text_layout.h"
#include "tv/core/screen_root.h"
#include "tv/core/window.h"
#include "tv/widgets/button.h"
#include "tv/widgets/statictext.h"

namespace {

struct TBoxButton {
    std::uint16_t Flag;
    const char* Title;
    std::uint16_t Command;
};

// Table order is the left-to-right order on screen and the order of insertion.
constexpr TBoxButton kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

// Indexed by the low two bits of the flags, so the order must follow the mf kind values.
constexpr const char* kTitles[] = {"Warning", "Error", "Information", "Confirm"};

// Includes the button's shadow column, so the face is 9 wide.
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;
constexpr int kMinWidth = 40;
constexpr int kTextMargin = 3;  // frame and a blank column on either side

int ButtonCount(std::uint16_t flags) {
    int count = 0;
    for (const TBoxButton& b : kButtons) count += (flags & b.Flag) != 0;
    return count;
}

int ButtonsWidth(std::uint16_t flags) {
    int count = ButtonCount(flags);
    // Gaps lie only between buttons: three take 3 * 10 + 2 * 2 = 34 columns.
    return count == 0 ? 0 : count * kButtonWidth + (count - 1) * kButtonGap;
}

// Widest line of the text when each line is broken only at its line breaks.
int NaturalTextWidth(std::string_view text) {
    int widest = 0;
    for (const TTextLine& line : LayoutText(text, 1 << 20))
        widest = std::max(widest, DisplayWidth(line.Text));
    return widest;
}

}  // namespace

// Rows: frame, blank, the text, blank, then a button row and its shadow when
// there are buttons, and the frame.
TRect MessageBoxBounds(TPoint desktopSize, std::string_view text, std::uint16_t flags) {
    // The floor of 7 leaves at least one column for text on a tiny desktop.
    const int maxWidth = std::max(desktopSize.x, 2 * kTextMargin + 1);
    int width =
        std::max({kMinWidth, NaturalTextWidth(text) + 2 * kTextMargin, ButtonsWidth(flags) + 4});
    width = std::min(width, maxWidth);
    // Wrapped again at the final width, since the desktop may have narrowed the box; empty text
    // still gets one row.
    const int lines =
        std::max<int>(1, static_cast<int>(LayoutText(text, width - 2 * kTextMargin).size()));
    const int buttonRows = ButtonCount(flags) == 0 ? 0 : 2;
    int height = lines + 4 + buttonRows;
    // On a low desktop the text loses rows, not the buttons; the floor keeps one text row.
    height = std::min(height, std::max(desktopSize.y, buttonRows + 5));
    TRect r(0, 0, width, height);
    r.Move((desktopSize.x - width) / 2, (desktopSize.y - height) / 2);
    return r;
}

std::unique_ptr<TDialog> CreateMessageBox(const TRect& bounds, std::string_view text,
                                          std::uint16_t flags) {
    auto dialog = std::make_unique<TDialog>(bounds, kTitles[flags & 0x3]);
    dialog->HelpCtx = hcNoContext;
    dialog->Palette = dpGrayDialog;
    const TPoint size = dialog->Size;
    const bool hasButtons = ButtonCount(flags) != 0;
    // The bottom is exclusive: height 9 with buttons gives 5, so text fills rows 2 to 4, row 5 is
    // blank and buttons take 6 and 7.
    const int textBottom = std::max(3, size.y - (hasButtons ? 4 : 2));
    const int textRight = std::max(kTextMargin + 1, size.x - kTextMargin);
    dialog->Insert(std::make_unique<TStaticText>(TRect(kTextMargin, 2, textRight, textBottom),
                                                 std::string(text)));
    int x = (size.x - ButtonsWidth(flags)) / 2;
    TButton* cancel = nullptr;
    for (const TBoxButton& b : kButtons) {
        if ((flags & b.Flag) == 0) continue;
        auto button =
            std::make_unique<TButton>(TRect(0, 0, kButtonWidth, 2), b.Title, b.Command, bfNormal);
        TButton* raw = dialog->Insert(std::move(button));
        raw->MoveTo(x, size.y - 3);
        x += kButtonWidth + kButtonGap;
        if (b.Command == cmCancel) cancel = raw;
    }
    dialog->SelectNext(false);
    // Comes after SelectNext so that this choice of focus is the last; without a Cancel button the
    // flag changes nothing.
    if ((flags & mfFocusCancel) != 0 && cancel != nullptr) cancel->Select();
    return dialog;
}

std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t flags) {
    if (ScreenRoot == nullptr) return cmCancel;
    return ScreenRoot->ExecuteDialog(CreateMessageBox(bounds, text, flags), nullptr);
}

std::uint16_t MessageBox(std::string_view text, std::uint16_t flags) {
    if (ScreenRoot == nullptr || DeskTop == nullptr) return cmCancel;
    return MessageBoxRect(MessageBoxBounds(DeskTop->Size, text, flags), text, flags);
}
