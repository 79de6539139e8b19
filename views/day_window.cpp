/*
 * Shows and edits a book's memorised day, one level at a time, in a dialog of level buttons, a
 * list and a count line. The entries live in the book window's Memorised; this window keeps no
 * copy, just the numbers of the count line. A command or a pick in the list reaches HandleEvent,
 * the matching method changes the day through the free functions of the rules, DayEdited tells the
 * book window, and ShowLevel brings list and count up to date. The two windows point at each
 * other, and either may go first.
 */
#include "views/day_window.h"

#include <algorithm>
#include <memory>

#include "rules/memorised_day.h"
#include "tv/controls/scrollbar.h"
#include "tv/program/program.h"
#include "tv/widgets/button.h"
#include "tv/widgets/label.h"
#include "tv/widgets/msgbox.h"
#include "views/commands.h"
#include "views/confirm.h"
#include "views/level_buttons.h"
#include "views/memorised_list.h"
#include "views/records.h"
#include "views/select_spell_dialog.h"
#include "views/spell_book_window.h"

// The dialog takes over the controls as they are inserted; the pointers kept here just refer to
// them. SelectLevel uses the count text, the buttons and the list, so it must run after all three
// are made.
TDayWindow::TDayWindow(TSpellBookWindow& bookWindow)
    : TDialog(TRect(0, 0, 62, 18), "Memorised: " + bookWindow.Title), BookWindow(&bookWindow) {
    HelpCtx = hcDayWindow;
    Palette = dpBlueDialog;
    BookWindow->DayWindow = this;

    CountText =
        Insert(std::make_unique<TParamText>(TRect(11, 1, 57, 2), "%d of %d memorised, %d cast", 3));
    LevelButtons = Insert(std::make_unique<TLevelButtons>(TRect(2, 3, 9, 12)));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 9, 3), "Level", LevelButtons));
    auto* scrollBar = Insert(std::make_unique<TScrollBar>(TRect(57, 3, 58, 12)));
    List = Insert(std::make_unique<TMemorisedList>(TRect(11, 3, 57, 12), scrollBar));
    Insert(std::make_unique<TLabel>(TRect(11, 2, 40, 3), "Memorised ([x] cast)", List));
    Insert(std::make_unique<TButton>(TRect(2, 13, 21, 15), "~M~emorise", cmMemorise, bfNormal));
    Insert(std::make_unique<TButton>(TRect(21, 13, 40, 15), "Forge~t~", cmForget, bfNormal));
    Insert(
        std::make_unique<TButton>(TRect(40, 13, 59, 15), "~C~ast/Uncast", cmCastSpell, bfNormal));
    Insert(std::make_unique<TButton>(TRect(2, 15, 21, 17), "Memorise ~R~andom", cmMemoriseRandom,
                                     bfNormal));
    Insert(std::make_unique<TButton>(TRect(21, 15, 40, 17), "Re~s~t", cmRest, bfNormal));
    Insert(std::make_unique<TButton>(TRect(40, 15, 59, 17), "C~l~ear Day", cmClearDay, bfNormal));

    // The level the book window shows; the list has the focus.
    SelectLevel(BookWindow->LevelButtons != nullptr ? BookWindow->LevelButtons->SelectedLevel()
                                                    : 1);
    List->Select();
}

TDayWindow::~TDayWindow() {
    // The book window must not keep a pointer to a dead dialog; when the book went first there is
    // nothing to clear.
    if (BookWindow != nullptr) BookWindow->DayWindow = nullptr;
}

int TDayWindow::Level() const { return LevelButtons->SelectedLevel(); }

void TDayWindow::SelectLevel(int level) {
    // A level out of range goes to the nearest end, and the buttons count from zero: 12 becomes 9,
    // is stored as 8 and shown as level 9.
    const auto value = static_cast<std::uint16_t>(std::clamp(level, 1, 9) - 1);
    LevelButtons->SetData(&value);
    ShowLevel(value + 1);
}

void TDayWindow::ShowLevel(int level) {
    const TMemorisedDay* day = BookWindow != nullptr ? &BookWindow->Memorised : nullptr;
    List->ShowLevel(day, level);
    const TDayCount count = day != nullptr ? CountLevel(*day, level) : TDayCount{};
    const TSpellList* book = BookWindow != nullptr ? BookWindow->Book.get() : nullptr;
    // The slots follow the order of the format text: memorised, places, cast. CountLine reads the
    // same slots, so it tells what was last shown, not a later state of the day.
    countParams_[0].Int = count.Memorised;
    countParams_[1].Int =
        book != nullptr ? PlacesPerDay(book->CasterLevel, book->Specialty, level) : 0;
    countParams_[2].Int = count.Cast;
    CountText->SetData(countParams_.data());
}

std::string TDayWindow::CountLine() const {
    return std::to_string(countParams_[0].Int) + " of " + std::to_string(countParams_[1].Int) +
           " memorised, " + std::to_string(countParams_[2].Int) + " cast";
}

void TDayWindow::Refresh() {
    if (BookWindow != nullptr) {
        Title = "Memorised: " + BookWindow->Title;
        if (Frame != nullptr) Frame->DrawView();
    }
    // The level stays as it is; passing it through ShowLevel again re-reads both the entries and
    // the caster's places.
    ShowLevel(Level());
}

// The list counts within one level and the day over all levels, so the position is translated. An
// empty list yields 0, which can also be a real index; ForgetSpell and ToggleCast therefore check
// Range before calling.
std::size_t TDayWindow::FocusedEntry() const {
    if (BookWindow == nullptr || List->Range == 0) return 0;
    return EntryOfLevel(BookWindow->Memorised, Level(), List->Focused);
}

void TDayWindow::HandleEvent(TEvent& event) {
    // The book went without closing this window first (it closes it when
    // it closes itself): nothing is left to show.
    if (BookWindow == nullptr) {
        Close();
        return;
    }
    TDialog::HandleEvent(event);
    // The book window has level buttons of its own, so InfoPtr is compared to react just to the
    // ones in this dialog.
    if (event.What == evBroadcast && event.Message.Command == cmLevelChanged &&
        event.Message.InfoPtr == LevelButtons) {
        ShowLevel(Level());
        return;
    }
    if (event.What == evBroadcast && event.Message.Command == cmListItemSelected &&
        event.Message.InfoPtr == List) {
        ToggleCast();
        ClearEvent(event);
        return;
    }
    // The day is saved with its book, from either window.
    if (event.What == evCommand &&
        (event.Message.Command == cmSaveBook || event.Message.Command == cmSaveBookAs)) {
        BookWindow->HandleEvent(event);
        return;
    }
    if (event.What == evCommand && HandleDayCommand(event.Message.Command)) ClearEvent(event);
}

// True means the command is dealt with and HandleEvent clears it. False leaves the event as it is
// for others.
bool TDayWindow::HandleDayCommand(std::uint16_t command) {
    switch (command) {
        case cmMemorise:
            MemoriseSpell();
            return true;
        case cmForget:
            ForgetSpell();
            return true;
        case cmCastSpell:
            ToggleCast();
            return true;
        case cmMemoriseRandom:
            MemoriseRandom();
            return true;
        case cmRest:
            Rest();
            return true;
        case cmClearDay:
            ClearDay();
            return true;
        case cmMemorisedSpells:
            return true;  // this window is the book's day already
        default:
            return false;
    }
}

namespace {

void Notice(const std::string& text) { MessageBox(text, mfInformation | mfOKButton); }

}  // namespace

void TDayWindow::MemoriseSpell() {
    TSpellList& book = *BookWindow->Book;
    TMemorisedDay& day = BookWindow->Memorised;
    const int level = Level();
    // A level without a free place says so before the list opens.
    const int places = PlacesPerDay(book.CasterLevel, book.Specialty, level);
    // No places at all and no places left get different words: 0 places is NotCastable, 4
    // memorised of 4 is LevelFull.
    if (places == 0 || CountLevel(day, level).Memorised >= places) {
        Notice(
            RefusalText(places == 0 ? TMemoriseRefusal::NotCastable : TMemoriseRefusal::LevelFull,
                        book, level, ""));
        return;
    }
    TSpellQuery query{};
    // LevelIndex counts from zero and Level from one, so both name the same level at the start.
    // After the dialog, Level and Focused are read back, and the level may be a different one.
    query.LevelIndex = static_cast<std::int16_t>(level - 1);
    query.List = &book;
    query.Level = static_cast<std::int16_t>(level);
    auto dialog = std::make_unique<TSelectSpellDialog>();
    dialog->Title = "Memorise Spell";
    dialog->Options |= ofCentered;
    if (Application->ExecuteDialog(std::move(dialog), &query) == cmCancel) return;
    const TSpell* chosen =
        book.SpellAtIndex(query.Level, static_cast<std::uint16_t>(query.Focused));
    // No spell stands at the focused position, as on a level without spells, so there is nothing
    // to memorise.
    if (chosen == nullptr) return;
    const std::string name(chosen->Name.view());
    // The check for a free place above covered the level shown at the start. The user may have
    // picked from another level, so the rules decide again here and may still refuse.
    const TMemoriseRefusal refusal = ::Memorise(day, book, chosen->Level, name);
    if (refusal != TMemoriseRefusal::None) {
        Notice(RefusalText(refusal, book, chosen->Level, name));
        return;
    }
    // Show the new entry, at the level it went to.
    if (chosen->Level != level) {
        const auto value = static_cast<std::uint16_t>(chosen->Level - 1);
        LevelButtons->SetData(&value);
    }
    BookWindow->DayEdited();
    ShowLevel(chosen->Level);
    // The new entry is taken to be the last of its level: with 3 memorised now, item 2 gets the
    // focus. ShowLevel has to come first so that the list already holds it.
    List->FocusItemNum(CountLevel(day, chosen->Level).Memorised - 1);
}

void TDayWindow::ForgetSpell() {
    if (List->Range == 0) return;
    ::Forget(BookWindow->Memorised, FocusedEntry());
    BookWindow->DayEdited();
    ShowLevel(Level());
}

void TDayWindow::ToggleCast() {
    // Range is 0 when the level has no entries. The `::` on the call below picks the free
    // function; the bare name would find this method itself.
    if (List->Range == 0) return;
    ::ToggleCast(BookWindow->Memorised, FocusedEntry());
    BookWindow->DayEdited();
    ShowLevel(Level());
}

void TDayWindow::MemoriseRandom() {
    // A result of 0 means no entry was added, so the book window hears of an edit just in the
    // other case.
    if (::MemoriseRandom(BookWindow->Memorised, *BookWindow->Book) == 0)
        Notice("No free place is left that a spell of this book may take.");
    else
        BookWindow->DayEdited();
    ShowLevel(Level());
}

void TDayWindow::Rest() {
    TMemorisedDay& day = BookWindow->Memorised;
    if (std::none_of(day.begin(), day.end(), [](const TMemorisedEntry& e) { return e.Cast; }))
        return;  // rested already: nothing changes
    ::Rest(day);
    BookWindow->DayEdited();
    ShowLevel(Level());
}

void TDayWindow::ClearDay() {
    // An empty day returns before the question, so the user is not asked to confirm a change that
    // would do nothing.
    if (BookWindow->Memorised.empty()) return;
    if (!AskYesNo("Forget every spell memorised today?")) return;
    ::ClearDay(BookWindow->Memorised);
    BookWindow->DayEdited();
    ShowLevel(Level());
}
