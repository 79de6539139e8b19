// The flows of the spell book window's commands. Every step that uses a
// list's cursor positions it itself just before: the cursor is shared by
// every flow of the list, and no step may rely on where another left it.

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/memorised_day.h"
#include "rules/rule_reasons.h"
#include "rules/tables.h"
#include "rules/validity.h"
#include "rules/wizard_kind.h"
#include "spells/spell_file.h"
#include "tv/base/text_layout.h"
#include "tv/program/program.h"
#include "tv/widgets/msgbox.h"
#include "views/commands.h"
#include "views/level_buttons.h"
#include "views/print_flow.h"
#include "views/records.h"
#include "views/result_text.h"
#include "views/spell_book_window.h"
#include "views/spell_detail.h"
#include "views/spell_file_input.h"
#include "views/spell_list_box.h"

namespace {

// The rows of a message box with buttons that hold no text: the frame, a
// blank row above and below the text, and the button rows.
constexpr int kMessageBoxRows = 6;

// A carriage return (kLineBreak) breaks the line in a message box. Names go
// in by concatenation, so no character of them is read as formatting.
// The rules' reasons against the spell in this book, one line each, every
// line after a line break.
std::string ReasonLines(const TSpell& spell, const TSpellList& book) {
    std::string lines;
    if (PerDay(book.CasterLevel, spell.Level) == 0) {
        const std::optional<int> first = FirstCasterLevelFor(spell.Level);
        lines += kLineBreak + ("Level " + std::to_string(spell.Level) + " spells are ") +
                 (first ? "first castable at caster level " + std::to_string(*first)
                        : "castable at no caster level");
    }
    const std::vector<std::string_view> opposed = OpposedSchoolsOf(spell, book.Specialty);
    if (!opposed.empty()) {
        std::string schools;
        for (const std::string_view school : opposed)
            schools += (schools.empty() ? "" : ", ") + std::string(school);
        lines += kLineBreak + std::string(opposed.size() == 1 ? "School " : "Schools ") + schools +
                 (opposed.size() == 1 ? " is" : " are") + " opposed to the " +
                 SpecialtyName(static_cast<TSpecialty>(book.Specialty));
    }
    return lines;
}

bool ConfirmInvalidSpell(const TSpell& spell, const TSpellList& book) {
    const std::string text = "The spell you have selected ..." + std::string(1, kLineBreak) +
                             spell.Name + kLineBreak + "is not valid for this spellbook" +
                             ReasonLines(spell, book) + kLineBreak +
                             "Do you want to add it anyway?";
    return MessageBox(text, mfWarning | mfOKButton | mfCancelButton) != cmCancel;
}

void NoticeInvalidSpell(const TSpell& spell, const TSpellList& book) {
    const std::string text = "The spell that has been added ..." + std::string(1, kLineBreak) +
                             "     " + spell.Name + kLineBreak + "is not valid for this spellbook" +
                             ReasonLines(spell, book) + kLineBreak;
    MessageBox(text, mfWarning);
}

// One line per removed spell as far as the desktop's height allows
// (`lines` lines of text), the rest counted on the last line.
std::string RemovedSpellsText(const std::vector<std::string>& names, int lines) {
    const std::size_t count = names.size();
    std::string text = "Validate removed " + std::to_string(count) +
                       (count == 1 ? " spell" : " spells") + " the rules do not allow:";
    const std::size_t room = static_cast<std::size_t>(std::max(lines - 1, 1));
    const std::size_t shown = count <= room ? count : room - 1;
    for (std::size_t i = 0; i < shown; ++i) text += kLineBreak + names[i];
    if (shown < count) text += kLineBreak + ("and " + std::to_string(count - shown) + " more");
    return text;
}

void NoticeAlreadyInBook(const TSpell& spell) {
    MessageBox("The spell you have selected ..." + std::string(1, kLineBreak) + spell.Name +
                   kLineBreak + "is already in this spellbook",
               mfInformation | mfOKButton);
}

void ReportExportFailure(const std::string& name, const TResult& result) {
    MessageBox(FailureText("Could not write the file", name, result), mfError | mfOKButton);
}

// Takes out of `book` every spell of `added` (sorted), the copies an import
// linked in before it ran out of memory. Allocates nothing.
void RemoveAdded(TSpellList& book, const std::vector<PSpell>& added) {
    PSpell lastKept = nullptr;
    book.First();
    while (PSpell spell = book.CurrentSpell()) {
        if (!std::binary_search(added.begin(), added.end(), spell)) {
            lastKept = spell;
            book.Next();
            continue;
        }
        // The cursor goes back to the spell before, or on to the next one
        // when none was before.
        book.RemoveCurrent();
        if (lastKept != nullptr) book.Next();
    }
}

// Copies every spell of `loaded` into `book`; spells already there are
// refused and so skipped (the rules are not asked here). A copy of each
// spell that went in goes into `kept`, for undo. All or nothing: when memory
// runs out the book is as it was, `kept` empty, and bad_alloc goes on.
// Gives how many went in.
std::size_t AddAll(TSpellList& book, TSpellList& loaded,
                   std::vector<std::unique_ptr<TSpell>>& kept) {
    std::vector<PSpell> added;
    added.reserve(static_cast<std::size_t>(loaded.Count));
    try {
        kept.reserve(kept.size() + static_cast<std::size_t>(loaded.Count));
        for (loaded.First(); loaded.CurrentSpell() != nullptr; loaded.Next()) {
            std::unique_ptr<TSpell> copy = TSpellList::CloneSpell(loaded.CurrentSpell());
            const PSpell spell = copy.get();
            if (!book.InsertSpell(std::move(copy))) continue;
            added.push_back(spell);
            kept.push_back(TSpellList::CloneSpell(spell));
        }
    } catch (const std::bad_alloc&) {
        std::sort(added.begin(), added.end());
        RemoveAdded(book, added);
        kept.clear();
        throw;
    }
    return added.size();
}

// Why an import added nothing: the file held no spell, or every one it held
// is in the book already.
void NoticeNothingImported(const std::string& name, const TSpellList& loaded) {
    const std::string why =
        loaded.Count == 0 ? "it holds no spells" : "every spell in it is already in this spellbook";
    MessageBox("Nothing was imported from" + std::string(1, kLineBreak) + name + kLineBreak + why,
               mfInformation | mfOKButton);
}

}  // namespace

void TSpellBookWindow::AddSpell() {
    TSpellQuery query{};
    query.LevelIndex = static_cast<std::int16_t>(LevelButtons->Sel);
    query.List = nullptr;  // the application puts its master list here
    query.Level = static_cast<std::int16_t>(LevelButtons->SelectedLevel());
    query.Focused = 0;
    const auto* chosen =
        static_cast<const TSpell*>(Message(Application, evBroadcast, cmSelectSpell, &query));
    if (chosen == nullptr) return;
    // Asked first: whether the rules allow a spell the book holds is moot.
    if (BookHolds(*Book, *chosen)) {
        NoticeAlreadyInBook(*chosen);
        return;
    }
    if (!IsValidForBook(*chosen, *Book) && !ConfirmInvalidSpell(*chosen, *Book)) return;
    // The copy for undo first: once the spell is in, nothing may fail.
    pending_.Added.reserve(1);
    std::unique_ptr<TSpell> kept = TSpellList::CloneSpell(chosen);
    if (!Book->AddCopy(chosen)) return;
    pending_.Added.push_back(std::move(kept));
    RefreshList();
}

void TSpellBookWindow::AddRandomSpell() {
    const int level = LevelButtons->SelectedLevel();
    TSpellList* master = masterList_ ? masterList_() : nullptr;
    if (master == nullptr) return;
    const std::size_t index = static_cast<std::size_t>(level);
    if (Book->LevelCount[index] >= master->LevelCount[index]) return;
    // The book holds fewer distinct spells of the level than the master
    // list, so some draw finds one it lacks.
    pending_.Added.reserve(1);
    const TSpell* added = nullptr;
    while (added == nullptr) {
        const TSpell* drawn = master->RandomSpell(level);
        if (drawn == nullptr) return;  // the master list's counts disagree with its spells
        std::unique_ptr<TSpell> kept = TSpellList::CloneSpell(drawn);
        if (!Book->AddCopy(drawn)) continue;
        pending_.Added.push_back(std::move(kept));
        added = drawn;
    }
    if (!IsValidForBook(*added, *Book)) NoticeInvalidSpell(*added, *Book);
    RefreshList();
}

void TSpellBookWindow::DeleteSpell() {
    // No spell at that place leaves the cursor empty, and nothing goes.
    const TSpell* spell = Book->SpellAt(ListBox->Level, ListBox->Focused);
    if (spell != nullptr) {
        pending_.Removed.reserve(1);
        pending_.Removed.push_back(TSpellList::CloneSpell(spell));
        DropSpell(Memorised, spell->Level, spell->Name.view());
    }
    Book->RemoveCurrent();
    RefreshList();
    DayChanged();
}

void TSpellBookWindow::Validate() {
    std::vector<std::string> removed;
    RunOrReportOutOfMemory("validate the spell book", [&] {
        removed = ValidateBook(*Book, [&](const TSpell& spell) {
            pending_.Removed.push_back(TSpellList::CloneSpell(&spell));
        });
    });
    DropSpellsNotInBook(Memorised, *Book);
    RefreshList();
    DayChanged();
    if (removed.empty()) return;
    // The last line says how to take it back.
    const int lines = DeskTop->Size.y - kMessageBoxRows - 1;
    MessageBox(RemovedSpellsText(removed, lines) + kLineBreak + "Alt+Backspace undoes it.",
               mfInformation | mfOKButton);
}

void TSpellBookWindow::ImportSpells() {
    const std::optional<std::string> name = RequestFileName("Import From . . .");
    if (!name) return;
    TSpellFileRead read = ReadScreenSpellFile(*name);
    ShowReadProblem(read);
    if (!read.List) return;
    std::size_t added = 0;
    try {
        added = AddAll(*Book, *read.List, pending_.Added);
    } catch (const std::bad_alloc&) {
        read.List.reset();
        MessageBox(OutOfMemoryToRead(*name), mfError | mfOKButton);
        RefreshList();
        return;
    }
    RefreshList();
    // A file read without a word of its own that still added nothing.
    if (added == 0 && read.Problem.empty()) NoticeNothingImported(*name, *read.List);
}

void TSpellBookWindow::ExportSpells() {
    const std::optional<std::string> name = ChooseOutputFile("Export To . . .");
    if (!name) return;
    if (const TResult result = ExportSpellFile(*Book, *name))
        MarkKept();
    else
        ReportExportFailure(*name, result);
}
