/*
 * Lays out the scroll's window and adds printing to the commands TSpellBookWindow handles. The
 * constructor builds the views, SetHeader then fills the header and names the window, and
 * HandleEvent starts the print flow.
 */
#include "views/scroll_window.h"

#include "rules/wizard_kind.h"
#include "tv/widgets/button.h"
#include "views/commands.h"
#include "views/print_flow.h"

TScrollWindow::TScrollWindow(std::unique_ptr<TSpellList> scroll)
    : TSpellBookWindow(TRect(1, 1, 71, 17), "Scroll", std::move(scroll)) {
    // Without a scroll no views are made, which is why SetHeader tests HeaderText.
    if (Book) InsertViews();
}

void TScrollWindow::InsertViews() {
    HeaderText = Insert(
        std::make_unique<TParamText>(TRect(2, 1, 65, 2), "Wizard Level: %d     Specialty: %s", 2));
    InsertLevelsAndList();
    Insert(
        std::make_unique<TButton>(TRect(1, 13, 17, 15), "~D~elete Spell", cmDeleteSpell, bfNormal));
    Insert(std::make_unique<TButton>(TRect(18, 13, 31, 15), "~A~dd Spell", cmAddSpell, bfNormal));
    Insert(std::make_unique<TButton>(TRect(32, 13, 48, 15), "~P~rint Scroll", cmPrintScroll,
                                     bfNormal));
    Insert(std::make_unique<TButton>(TRect(49, 13, 68, 15), "~V~alidate Scroll", cmValidate,
                                     bfNormal));
    // The last inserted button keeps the focus.
}

void TScrollWindow::SetHeader(std::int32_t casterLevel, std::int16_t specialty) {
    headerParams_[0].Int = casterLevel;
    // The record holds the string's address, not a copy, so the name must outlive the header.
    headerParams_[1].Str = &SpecialtyName(static_cast<TSpecialty>(specialty));
    if (HeaderText != nullptr) HeaderText->SetData(headerParams_.data());
    NameAfterCaster(casterLevel, specialty);
}

void TScrollWindow::HandleEvent(TEvent& event) {
    TSpellBookWindow::HandleEvent(event);
    if (event.What == evCommand && event.Message.Command == cmPrintScroll && Book) {
        // The scroll counts as kept only once its report was written; a cancelled or failed print
        // leaves that state alone.
        if (PrintScrollFlow(*Book)) MarkKept();
        ClearEvent(event);
    }
}
