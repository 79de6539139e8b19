// The application palettes: colour, black-and-white and monochrome, 127
// attributes each in the layout documented in palette.h.

#include <array>

#include "tv/program/program.h"

namespace {

using Attrs = std::initializer_list<std::uint8_t>;

// Desktop, then menus: normal, disabled, shortcut, selected, selected
// disabled, selected shortcut.
constexpr std::array<std::uint8_t, 7> kColorTop = {0x71, 0x70, 0x78, 0x74, 0x20, 0x28, 0x24};
constexpr std::array<std::uint8_t, 7> kBWTop = {0x70, 0x70, 0x78, 0x7F, 0x07, 0x07, 0x0F};
constexpr std::array<std::uint8_t, 7> kMonoTop = {0x07, 0x07, 0x01, 0x0F, 0x70, 0x70, 0x70};

// Windows: frame passive, frame active, icon, scroll bar page, scroll bar
// controls, scroller normal, scroller selected, reserved.
// On light grey only dark foregrounds: white, yellow or bright green there
// cannot be read in the usual terminal colours, and with 8 colours (bright
// shown as bold) bright white on grey is grey on grey. A passive frame is
// dark grey, so that it still differs from the active one.
using WindowAttrs = std::array<std::uint8_t, 8>;
constexpr WindowAttrs kBlueWindow = {0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1F};
constexpr WindowAttrs kCyanWindow = {0x30, 0x3F, 0x31, 0x13, 0x13, 0x3E, 0x21, 0x3F};
constexpr WindowAttrs kGrayWindow = {0x78, 0x70, 0x71, 0x13, 0x13, 0x70, 0x71, 0x70};
constexpr WindowAttrs kBWWindow = {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F};
constexpr WindowAttrs kMonoWindow = {0x07, 0x0F, 0x0F, 0x07, 0x07, 0x07, 0x70, 0x07};

// Dialogs, one entry per role of palette.h (+0 .. +31). A shortcut stands on
// the background of its own button: the focused button's (+31) on its bar.
using DialogAttrs = std::array<std::uint8_t, 32>;
constexpr DialogAttrs kGrayDialog = {
    0x78, 0x70, 0x71, 0x13,
    0x13, 0x70, 0x70, 0x71,  // frame, icon, scroll bar, static, label
    0x74, 0x20, 0x2B, 0x2F,
    0x78, 0x2E, 0x70, 0x30,  // label shortcut, buttons, cluster
    0x3F, 0x3E, 0x1F, 0x2F,
    0x1A, 0x20, 0x72, 0x31,  // cluster, input, history
    0x31, 0x30, 0x2F, 0x3E,
    0x31, 0x13, 0x38, 0x2E,  // history bar, list, info pane, cluster disabled,
                             // selected button's shortcut
};
constexpr DialogAttrs kBlueDialog = {
    0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x17, 0x1F, 0x1E, 0x30, 0x3E, 0x2F, 0x38, 0x34, 0x10, 0x17,
    0x1F, 0x1E, 0x70, 0x2F, 0x71, 0x30, 0x71, 0x31, 0x31, 0x1B, 0x3F, 0x1E, 0x17, 0x31, 0x18, 0x2E,
};
constexpr DialogAttrs kCyanDialog = {
    0x30, 0x3F, 0x31, 0x13, 0x13, 0x3E, 0x30, 0x3F, 0x3E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x30, 0x70,
    0x71, 0x74, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x2E,
};
constexpr DialogAttrs kBWDialog = {
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x07, 0x0F, 0x0F, 0x70, 0x7F, 0x0F, 0x78, 0x7F, 0x07, 0x07,
    0x0F, 0x0F, 0x70, 0x0F, 0x07, 0x70, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x07, 0x70, 0x08, 0x07,
};
// Monochrome keeps to normal, bright, reverse and underline, so that a
// focused or selected item always differs from its neighbours; on the
// reversed bar of the focused button the shortcut is bright and unreversed,
// the one way left to mark it.
constexpr DialogAttrs kMonoDialog = {
    0x07, 0x0F, 0x0F, 0x07, 0x07, 0x07, 0x07, 0x0F, 0x0F, 0x07, 0x0F, 0x70, 0x01, 0x0F, 0x07, 0x07,
    0x70, 0x0F, 0x0F, 0x70, 0x07, 0x70, 0x07, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x01, 0x0F,
};

template <std::size_t N>
void Append(std::string& s, const std::array<std::uint8_t, N>& attrs) {
    for (std::uint8_t a : attrs) s += static_cast<char>(a);
}

}  // namespace

TPalette DefaultAppPalette(int which) {
    std::string s;
    switch (which) {
        case apBlackWhite:
            Append(s, kBWTop);
            for (int i = 0; i < 3; ++i) Append(s, kBWWindow);
            for (int i = 0; i < 3; ++i) Append(s, kBWDialog);
            break;
        case apMonochrome:
            Append(s, kMonoTop);
            for (int i = 0; i < 3; ++i) Append(s, kMonoWindow);
            for (int i = 0; i < 3; ++i) Append(s, kMonoDialog);
            break;
        default:
            Append(s, kColorTop);
            Append(s, kBlueWindow);
            Append(s, kCyanWindow);
            Append(s, kGrayWindow);
            Append(s, kGrayDialog);
            Append(s, kBlueDialog);
            Append(s, kCyanDialog);
            break;
    }
    s.resize(apSize);  // the last dialog's reserved entry lies past the layout
    return TPalette(std::move(s));
}
