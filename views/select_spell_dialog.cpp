#include "views/select_spell_dialog.h"

#include <memory>

#include "spells/spell_list.h"
#include "text/case_fold.h"
#include "tv/controls/scrollbar.h"
#include "tv/widgets/label.h"
#include "views/commands.h"
#include "views/dialog_style.h"
#include "views/keys_help.h"
#include "views/level_buttons.h"
#include "views/spell_list_box.h"

TSelectSpellDialog::TSelectSpellDialog() : TDialog(TRect(1, 1, 70, 23), "Select Spell") {
    Palette = dpBlueDialog;
    HelpCtx = hcSpellWindow;
    // The caller centres it.

    LevelButtons = Insert(std::make_unique<TLevelButtons>(TRect(2, 2, 9, 11)));
    Insert(std::make_unique<TLabel>(TRect(2, 1, 9, 2), "Level", LevelButtons));
    auto* scrollBar = Insert(std::make_unique<TScrollBar>(TRect(65, 2, 66, 18)));
    ListBox = Insert(std::make_unique<TSpellListBox>(TRect(11, 2, 65, 18), scrollBar));
    // A level of a master list can hold millions of spells: typing the
    // start of a name finds it, by a binary search in the level's order.
    ListBox->EnableTypeToFind(FoldAsciiUpper, true);
    Insert(std::make_unique<TLabel>(TRect(11, 1, 20, 2), "Spells", ListBox));
    InsertAcceptCancel(*this, TRect(10, 19, 20, 21), TRect(25, 19, 35, 21));
    SelectNext(false);
}

void TSelectSpellDialog::HandleEvent(TEvent& event) {
    // The list's mouse tracking replaces the event with the later events of
    // the click before clearing it, so the double click is read from a copy.
    const TEvent arrived = event;
    TDialog::HandleEvent(event);
    // F1 reaches the modal dialog, not the application.
    if (event.What == evCommand && event.Message.Command == cmHelp) {
        ClearEvent(event);
        ShowKeysHelp(TKeysTopic::SelectSpell);
        return;
    }
    const bool doubleClick = (arrived.What & evMouse) != 0 && arrived.Mouse.Double;
    if (doubleClick && event.What == evNothing && event.Message.InfoPtr == ListBox)
        Message(Owner, evCommand, cmOK, this);
}
