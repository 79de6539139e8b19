#pragma once
// Message boxes: a modal grey dialog with a title by kind, the text as it
// stands (no formatting: '%' and '~' are shown; character 13 breaks a line,
// character 3 at a line start centres it) and the chosen buttons. Returns
// the command of the button pressed, cmCancel for Esc or the close icon.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tv/base/geometry.h"

class TDialog;

// Kind, in the low two bits: the title.
constexpr std::uint16_t mfWarning = 0x0000;       // "Warning"
constexpr std::uint16_t mfError = 0x0001;         // "Error"
constexpr std::uint16_t mfInformation = 0x0002;   // "Information"
constexpr std::uint16_t mfConfirmation = 0x0003;  // "Confirm"

// Buttons, shown in this order; none at all: close with Esc.
constexpr std::uint16_t mfYesButton = 0x0100;     // "~Y~es"   cmYes
constexpr std::uint16_t mfNoButton = 0x0200;      // "~N~o"    cmNo
constexpr std::uint16_t mfOKButton = 0x0400;      // "O~K~"    cmOK
constexpr std::uint16_t mfCancelButton = 0x0800;  // "Cancel"  cmCancel

constexpr std::uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr std::uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// The focus, and with it Enter, on Cancel instead of the first button: for
// a question whose reflex answer must be the harmless one.
constexpr std::uint16_t mfFocusCancel = 0x1000;

// Sized to the text (as wide as needed, at most the desktop) and centred on
// the desktop; runs through Application->ExecuteDialog. cmCancel when there
// is no application.
std::uint16_t MessageBox(std::string_view text, std::uint16_t flags);
// The same in the given rectangle (desktop coordinates).
std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t flags);

// The building blocks: the rectangle MessageBox would use on a desktop of
// `desktopSize`, and the dialog itself, not yet run.
TRect MessageBoxBounds(TPoint desktopSize, std::string_view text, std::uint16_t flags);
std::unique_ptr<TDialog> CreateMessageBox(const TRect& bounds, std::string_view text,
                                          std::uint16_t flags);
