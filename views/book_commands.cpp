// The flows of the spell book window's commands. Every step that uses a
// list's cursor positions it itself: drawing moves it, and message boxes and
// dialogs redraw the screen.

#include <string>

#include "views/commands.h"
#include "views/print_flow.h"
#include "rules/validity.h"
#include "spells/spell_file.h"
#include "tv/widgets/msgbox.h"
#include "tv/program/program.h"
#include "views/level_buttons.h"
#include "views/records.h"
#include "views/spell_book_window.h"
#include "views/spell_list_box.h"

namespace {

// A carriage return breaks the line in a message box. Names go in by
// concatenation, so no character of them is read as formatting.
constexpr char LineBreak = '\r';

bool ConfirmInvalidSpell(const TSpell& spell)
{
    const std::string text = "The spell you have selected ..." + std::string(1, LineBreak) + spell.Name +
                             LineBreak + "is not valid for this spellbook" + LineBreak +
                             "Do you want to add it anyway?";
    return MessageBox(text, mfWarning | mfOKButton | mfCancelButton) != cmCancel;
}

void NoticeInvalidSpell(const TSpell& spell)
{
    const std::string text = "The spell that has been added ..." + std::string(1, LineBreak) + "     " +
                             spell.Name + LineBreak + "is not valid for this spellbook" + LineBreak;
    MessageBox(text, mfWarning);
}

void ReportExportFailure(const std::string& name)
{
    MessageBox("Could not write the file" + std::string(1, LineBreak) + name, mfError | mfOKButton);
}

}  // namespace

void TSpellBookWindow::AddSpell()
{
    TSpellQuery query{};
    query.LevelIndex = static_cast<std::int16_t>(LevelButtons->Sel);
    query.List = nullptr;   // the application puts its master list here
    query.Level = static_cast<std::int16_t>(LevelButtons->SelectedLevel());
    query.Focused = 0;
    const auto* chosen = static_cast<const TSpell*>(Message(Application, evBroadcast, cmSelectSpell, &query));
    if (chosen == nullptr)
        return;
    if (!IsValidForBook(*chosen, *Book) && !ConfirmInvalidSpell(*chosen))
        return;
    // A spell the book already holds is refused without a word.
    if (Book->AddCopy(chosen))
        RefreshList();
}

void TSpellBookWindow::AddRandomSpell()
{
    const int level = LevelButtons->SelectedLevel();
    TSpellList* master = MasterList ? MasterList() : nullptr;
    if (master == nullptr)
        return;
    const std::size_t index = static_cast<std::size_t>(level);
    if (Book->LevelCount[index] >= master->LevelCount[index])
        return;
    // The book holds fewer distinct spells of the level than the master
    // list, so some draw finds one it lacks.
    const TSpell* added = nullptr;
    while (added == nullptr) {
        const TSpell* drawn = master->RandomSpell(level);
        if (drawn == nullptr)
            return;   // the master list's counts disagree with its spells
        if (Book->AddCopy(drawn))
            added = drawn;
    }
    if (!IsValidForBook(*added, *Book))
        NoticeInvalidSpell(*added);
    RefreshList();
}

void TSpellBookWindow::DeleteSpell()
{
    // No spell at that place leaves the cursor empty, and nothing goes.
    Book->SpellAt(ListBox->Level, ListBox->Focused);
    Book->RemoveCurrent();
    RefreshList();
}

void TSpellBookWindow::Validate()
{
    ValidateBook(*Book);
    RefreshList();
}

void TSpellBookWindow::ImportSpells()
{
    const std::optional<std::string> name = RequestFileName("Import From . . .");
    if (!name)
        return;
    std::unique_ptr<TSpellList> loaded = LoadSpellFile(*name);
    if (!loaded)
        return;
    // Spells already in the book are refused and so skipped; the rules are
    // not asked here.
    for (loaded->First(); loaded->CurrentSpell() != nullptr; loaded->Next())
        Book->AddCopy(loaded->CurrentSpell());
    RefreshList();
}

void TSpellBookWindow::ExportSpells()
{
    const std::optional<std::string> name = ChooseOutputFile("Export To . . .");
    if (!name)
        return;
    if (ExportSpellFile(*Book, *name))
        MarkKept();
    else
        ReportExportFailure(*name);
}
