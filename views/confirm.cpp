/*
 * Builds a Yes/No message box, moves its focus to the No button and runs it modally; any result
 * other than cmYes counts as a refusal, as does having no application or desktop.
 */
#include "views/confirm.h"

#include <memory>

#include "tv/core/window.h"
#include "tv/program/program.h"
#include "tv/widgets/button.h"
#include "tv/widgets/msgbox.h"

bool AskYesNo(std::string_view text) {
    if (Application == nullptr || DeskTop == nullptr) return false;
    constexpr std::uint16_t flags = mfConfirmation | mfYesButton | mfNoButton;
    std::unique_ptr<TDialog> box =
        CreateMessageBox(MessageBoxBounds(DeskTop->Size, text, flags), text, flags);
    // The search must come before the move below, which gives the box away.
    TView* no = box->FirstThat([](TView* view) {
        auto* button = dynamic_cast<TButton*>(view);
        return button != nullptr && button->Command == cmNo;
    });
    if (no != nullptr) no->Select();
    return Application->ExecuteDialog(std::move(box), nullptr) == cmYes;
}
