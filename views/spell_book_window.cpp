/*
 * Runs one spell book's window: lays out its views, titles it after the caster and file, and turns
 * commands into changes that can be undone. A command passes the dialog first, then runs between
 * BeginChange and EndChange, which measure the book before and after and hand the step to the
 * history. Undo and redo go around that pair and ask the history directly. Whether the book is
 * kept, or stands as in its file, is judged by comparing remembered history revisions with the
 * present one.
 */
#include "views/spell_book_window.h"

#include <filesystem>
#include <string>
#include <vector>

#include "rules/wizard_kind.h"
#include "tv/controls/scrollbar.h"
#include "tv/program/program.h"
#include "tv/widgets/button.h"
#include "tv/widgets/label.h"
#include "views/commands.h"
#include "views/confirm.h"
#include "views/day_window.h"
#include "views/level_buttons.h"
#include "views/per_day_text.h"
#include "views/print_flow.h"
#include "views/spell_file_input.h"
#include "views/spell_list_box.h"

// The title serves twice: as the first window title, and in kind_ as the prefix for
// NameAfterCaster. Bases are initialised before members, so the move comes after the base has read
// it.
TSpellBookWindow::TSpellBookWindow(const TRect& bounds, std::string title,
                                   std::unique_ptr<TSpellList> book)
    : TDialog(bounds, title), Book(std::move(book)), kind_(std::move(title)) {
    HelpCtx = hcSpellWindow;
    Palette = dpBlueDialog;
}

TSpellBookWindow::TSpellBookWindow(std::unique_ptr<TSpellList> book, TMasterListSource masterList)
    : TSpellBookWindow(TRect(1, 1, 70, 19), "Spell Book", std::move(book)) {
    masterList_ = std::move(masterList);
    if (Book) InsertViews();
}

TSpellBookWindow::~TSpellBookWindow() {
    // The day window can outlive this one, so its pointer back is cut before the book and
    // Memorised go.
    if (DayWindow != nullptr) DayWindow->BookWindow = nullptr;
    // The book goes first; nothing may read it while the views go.
    if (ListBox != nullptr) ListBox->List = nullptr;
    Book.reset();
}

void TSpellBookWindow::InsertLevelsAndList() {
    LevelButtons = Insert(std::make_unique<TLevelButtons>(TRect(2, 3, 9, 12)));
    LevelButtons->Press(0);
    Insert(std::make_unique<TLabel>(TRect(2, 2, 9, 3), "Level", LevelButtons));
    auto* scrollBar = Insert(std::make_unique<TScrollBar>(TRect(65, 3, 66, 12)));
    ListBox = Insert(std::make_unique<TSpellListBox>(TRect(11, 3, 65, 12), scrollBar));
    ListBox->ShowLevel(Book.get(), 1);
    Insert(std::make_unique<TLabel>(TRect(11, 2, 20, 3), "Spells", ListBox));
}

void TSpellBookWindow::InsertViews() {
    HeaderText = Insert(std::make_unique<TParamText>(
        TRect(2, 1, 65, 2), "Wizard Level: %d   Intelligence: %d   Specialty: %s", 3));
    InsertLevelsAndList();
    PerDayText = Insert(std::make_unique<TPerDayText>(TRect(41, 2, 43, 3)));
    Insert(std::make_unique<TStaticText>(TRect(25, 2, 40, 3), "Spells Per Day:"));
    Insert(std::make_unique<TButton>(TRect(5, 13, 22, 15), "~P~rint Book", cmPrintBook, bfNormal));
    Insert(
        std::make_unique<TButton>(TRect(26, 13, 41, 15), "Make ~S~croll", cmMakeScroll, bfNormal));
    Insert(
        std::make_unique<TButton>(TRect(45, 13, 65, 15), "~V~alidate Book", cmValidate, bfNormal));
    Insert(
        std::make_unique<TButton>(TRect(5, 15, 22, 17), "~D~elete Spell", cmDeleteSpell, bfNormal));
    Insert(std::make_unique<TButton>(TRect(26, 15, 41, 17), "~A~dd Spell", cmAddSpell, bfNormal));
    Insert(std::make_unique<TButton>(TRect(45, 15, 65, 17), "Add ~R~andom Spell", cmAddRandomSpell,
                                     bfNormal));
    // The last inserted button keeps the focus.
}

void TSpellBookWindow::SetHeader(std::int32_t casterLevel, std::int32_t intelligence,
                                 std::int16_t specialty) {
    headerParams_[0].Int = casterLevel;
    headerParams_[1].Int = intelligence;
    // The name outlives the window; an unknown specialty shows nothing.
    headerParams_[2].Str = &SpecialtyName(static_cast<TSpecialty>(specialty));
    if (HeaderText != nullptr) HeaderText->SetData(headerParams_.data());
    NameAfterCaster(casterLevel, specialty);
}

void TSpellBookWindow::NameAfterCaster(std::int32_t casterLevel, std::int16_t specialty) {
    const std::string& name = SpecialtyName(static_cast<TSpecialty>(specialty));
    casterTitle_ = kind_ + ": " + (name.empty() ? "" : name + " ") + std::to_string(casterLevel);
    ShowTitle();
}

void TSpellBookWindow::ShowTitle() {
    // Rebuilt from casterTitle_ each time, so a second save does not append a second file name. At
    // level 5 with no specialty name, a file mage.spl gives "Spell Book: 5 - mage.spl".
    Title = casterTitle_;
    if (!fileName_.empty()) Title += " - " + std::filesystem::path(fileName_).filename().string();
    if (Frame != nullptr) Frame->DrawView();
    DayChanged();  // the day window's title names the book's
}

void TSpellBookWindow::Close() {
    // The owner is read first because a close that goes through leaves Owner null. If Owner is
    // still set afterwards, the window was not closed and its day window stays open; a window that
    // had no owner to begin with does not count as closed.
    TGroup* desktop = Owner;
    TDialog::Close();
    if (Owner == nullptr && desktop != nullptr && DayWindow != nullptr) DayWindow->Close();
}

void TSpellBookWindow::OpenDayWindow() {
    if (DayWindow != nullptr) {
        DayWindow->Select();
        return;
    }
    if (Application == nullptr || DeskTop == nullptr) return;
    auto window = std::make_unique<TDayWindow>(*this);
    DeskTop->PlaceNewWindow(*window);
    Application->InsertWindow(std::move(window));
}

void TSpellBookWindow::DayChanged() {
    if (DayWindow != nullptr) DayWindow->Refresh();
}

void TSpellBookWindow::ChangedSince(const std::string& fileName) {
    fileName_ = fileName;
    // An empty revision equals no revision of the history, so a book with spells counts as unkept,
    // and as differing from its file, until it is kept again.
    keptRevision_.reset();
    fileRevision_.reset();
    ShowTitle();
}

void TSpellBookWindow::KeptIn(const std::string& fileName) {
    fileName_ = fileName;
    MarkKept();
    fileRevision_ = history_.Revision();
    ShowTitle();
}

void TSpellBookWindow::RefreshList() { Message(Owner, evBroadcast, cmLevelChanged, LevelButtons); }

void TSpellBookWindow::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What != evCommand || !Book) return;
    const std::uint16_t command = event.Message.Command;
    // These stay outside BeginChange and EndChange: an undone addition would change the count with
    // nothing noted in pending_, and EndChange would forget the history.
    if (command == cmUndo || command == cmRedo) {
        UndoOrRedo(command == cmUndo);
        ClearEvent(event);
        return;
    }
    BeginChange();
    if (HandleBookCommand(command)) ClearEvent(event);
    EndChange();
}

// Takes the state the step is measured against: the memorised spells, the level on show and the
// spell count. It must run before the command touches them.
void TSpellBookWindow::BeginChange() {
    pending_ = TBookChange{};
    pending_.MemorisedBefore = Memorised;
    pending_.Level = ListBox != nullptr ? ListBox->Level : kMinSpellLevel;
    spellsBefore_ = Book->Count;
}

// The count must move by exactly what pending_ holds. One spell added and noted takes 10 to 11
// with noted at 1, and the step is recorded; five added without being noted give 5 against 0, and
// the history is dropped.
void TSpellBookWindow::EndChange() {
    pending_.MemorisedAfter = Memorised;
    const int noted =
        static_cast<int>(pending_.Added.size()) - static_cast<int>(pending_.Removed.size());
    // A change no step describes cannot be undone, nor can what came before it.
    if (Book->Count - spellsBefore_ != noted)
        history_.Forget();
    else
        history_.Record(std::move(pending_));
    pending_ = TBookChange{};
    UpdateUndoCommands();
}

void TSpellBookWindow::UndoOrRedo(bool undo) {
    // Stays null when memory runs out, and then neither the views nor the other windows are told
    // of a change.
    const TBookChange* change = nullptr;
    RunOrReportOutOfMemory(undo ? "undo the change" : "redo the change", [&] {
        change = undo ? history_.Undo(*Book, Memorised) : history_.Redo(*Book, Memorised);
    });
    if (change != nullptr) {
        // Undo brings the removed spells back and redo the added ones, so those can take the
        // focus. Undoing a plain addition has no spell to point at and just shows the level.
        ShowChange(*change, undo ? change->Removed : change->Added);
        DayChanged();
        Message(Owner, evBroadcast, cmBookRestored, this);
    }
    UpdateUndoCommands();
}

void TSpellBookWindow::ShowChange(const TBookChange& change,
                                  const std::vector<std::unique_ptr<TSpell>>& shown) {
    if (LevelButtons == nullptr || ListBox == nullptr) return;
    // Buttons count from zero, so the lowest level is button 0. The list has to re-read the level
    // before a focus is set, or the index would be applied to the old level's rows.
    const auto button = static_cast<std::uint16_t>(change.Level - kMinSpellLevel);
    LevelButtons->SetData(&button);
    RefreshList();
    for (const auto& spell : shown) {
        if (spell->Level != change.Level) continue;
        int index = 0;
        // The spell is looked up by comparison, not by address, and its position in the level is
        // the row number.
        for (const TSpell& held : Book->SpellsOfLevel(change.Level)) {
            if (CompareSpells(&held, spell.get()) == 0) {
                ListBox->FocusItemNum(index);
                break;
            }
            ++index;
        }
        break;
    }
    ListBox->DrawView();
}

void TSpellBookWindow::UpdateUndoCommands() {
    // Enabled commands are shared by the whole program, so a window that is not selected must
    // leave them to the one that is.
    if (!GetState(sfSelected)) return;
    if (history_.CanUndo())
        EnableCommand(cmUndo);
    else
        DisableCommand(cmUndo);
    if (history_.CanRedo())
        EnableCommand(cmRedo);
    else
        DisableCommand(cmRedo);
}

void TSpellBookWindow::SetState(std::uint16_t state, bool enable) {
    // The base call sets the flag that UpdateUndoCommands then reads, so it has to come first.
    TDialog::SetState(state, enable);
    if ((state & sfSelected) == 0) return;
    if (enable) {
        UpdateUndoCommands();
        // A scroll keeps no day.
        if (HasDay())
            EnableCommand(cmMemorisedSpells);
        else
            DisableCommand(cmMemorisedSpells);
        return;
    }
    // The next selected window says what it can undo; none can, until then.
    DisableCommand(cmUndo);
    DisableCommand(cmRedo);
    // Turned back on so that a scroll's disabling does not outlast its selection.
    EnableCommand(cmMemorisedSpells);
}

bool TSpellBookWindow::HandleBookCommand(std::uint16_t command) {
    switch (command) {
        case cmImportSpells:
            ImportSpells();
            return true;
        case cmExportSpells:
            ExportSpells();
            return true;
        case cmSaveBook:
            SaveBook(fileName_.empty());
            return true;
        case cmSaveBookAs:
            SaveBook(true);
            return true;
        case cmAddSpell:
            AddSpell();
            return true;
        case cmDeleteSpell:
            DeleteSpell();
            return true;
        case cmPrintBook:
            if (PrintBookFlow(*Book, HasDay() ? &Memorised : nullptr)) MarkKept();
            return true;
        case cmValidate:
            Validate();
            return true;
        case cmMakeScroll:
            MakeScroll();
            return true;
        case cmAddRandomSpell:
            AddRandomSpell();
            return true;
        case cmMemorisedSpells:
            if (HasDay()) OpenDayWindow();
            return true;
        default:
            return false;
    }
}

// An empty book has nothing to lose and closes without a question. A book that was never kept has
// an empty keptRevision_, which differs from whatever revision the history gives.
bool TSpellBookWindow::HoldsUnkeptSpells() const {
    return Book && Book->Count > 0 && keptRevision_ != history_.Revision();
}

bool TSpellBookWindow::Valid(std::uint16_t command) {
    if (command == cmClose && HoldsUnkeptSpells() &&
        !AskYesNo(Title + " has not been saved, exported or printed. Close it anyway?"))
        return false;
    return TDialog::Valid(command);
}

namespace {
// "A", "A and B", "A, B and C", "A, B, C and 2 more": a few names fit the box.
std::string NameList(const std::vector<std::string>& names) {
    constexpr std::size_t kNamed = 3;
    // Four names are listed in full, since counting a single one would save little room: "A, B, C
    // and D". Five stop at three and the rest is counted: "A, B, C and 2 more".
    const std::size_t shown = names.size() > kNamed + 1 ? kNamed : names.size();
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += i + 1 == shown && shown == names.size() ? " and " : ", ";
        text += names[i];
    }
    if (shown < names.size()) text += " and " + std::to_string(names.size() - shown) + " more";
    return text;
}
}  // namespace

bool AgreeToQuit(TGroup& desktop) {
    std::vector<std::string> unkept;
    desktop.ForEach([&](TView* view) {
        const auto* window = dynamic_cast<const TSpellBookWindow*>(view);
        if (window != nullptr && window->HoldsUnkeptSpells()) unkept.push_back(window->Title);
    });
    if (unkept.empty()) return true;
    const char* verb = unkept.size() == 1 ? " has" : " have";
    return AskYesNo(NameList(unkept) + verb + " not been saved, exported or printed. Quit anyway?");
}
