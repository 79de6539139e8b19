// TDialog: a window for modal use with the dialog keys.

#include "tv/core/window.h"

TDialog::TDialog(const TRect& bounds, std::string title)
    : TWindow(bounds, std::move(title), wnNoNumber) {
    // Replaces the flags set by TWindow, so a dialog can be moved and closed but not resized or
    // zoomed.
    Flags = wfMove | wfClose;
    Palette = dpGrayDialog;
}

void TDialog::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.What == evKeyDown) {
        std::uint16_t key = event.KeyDown.KeyCode;
        // Runs only if TWindow::HandleEvent left the key uncleared. Esc is queued as the command
        // cmCancel, which ends a modal dialog when it comes back through the branch below; Enter
        // becomes the broadcast cmDefault.
        if (key == kbEsc || key == kbEnter) {
            TEvent e;
            e.What = key == kbEsc ? evCommand : evBroadcast;
            e.Message.Command = key == kbEsc ? cmCancel : cmDefault;
            PutEvent(e);
            ClearEvent(event);
        }
    } else if (event.What == evCommand) {
        switch (event.Message.Command) {
            case cmOK:
            case cmCancel:
            case cmYes:
            case cmNo:
                // When not modal, the command stays uncleared for others to handle.
                if ((State & sfModal) != 0) {
                    EndModal(event.Message.Command);
                    ClearEvent(event);
                }
                break;
        }
    }
}

TPalette& TDialog::GetPalette() {
    static TPalette palettes[3];
    static bool built = false;
    if (!built) {
        // The order must match the dp constants, since Palette is used as the index. Each palette
        // maps its 32 entries to consecutive ones from its first.
        const int firsts[3] = {apBlueDialog, apCyanDialog, apGrayDialog};  // dpBlue, dpCyan, dpGray
        for (int p = 0; p < 3; ++p) {
            std::string entries;
            for (int i = 0; i < 32; ++i) entries += static_cast<char>(firsts[p] + i);
            palettes[p].Assign(entries);
        }
        built = true;
    }
    int index = Palette >= dpBlueDialog && Palette <= dpGrayDialog ? static_cast<int>(Palette)
                                                                   : static_cast<int>(dpGrayDialog);
    return palettes[index];
}

// Cancelling skips the checks, so invalid input cannot keep the dialog open.
bool TDialog::Valid(std::uint16_t command) {
    return command == cmCancel || TWindow::Valid(command);
}
