// The window of one spell book: the caster summary, the level buttons, the
// spells of the chosen level, the spells per day, and the book's commands.
// It owns its book and is never run modally.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spells/book_file.h"
#include "spells/book_history.h"
#include "spells/spell_list.h"
#include "tv/core/window.h"
#include "tv/widgets/statictext.h"

class TLevelButtons;
class TSpellListBox;
class TPerDayText;
class TDayWindow;

// Where a window finds the master list when it needs one (Add Random Spell):
// the application's list, or nullptr while none is loaded.
using TMasterListSource = std::function<TSpellList*()>;

class TSpellBookWindow : public TDialog {
public:
    // Bounds (1, 1, 70, 19). A window without a book holds only its frame.
    // The caller fills the header (SetHeader) and inserts the window.
    TSpellBookWindow(std::unique_ptr<TSpellList> book, TMasterListSource masterList);
    ~TSpellBookWindow() override;

    std::unique_ptr<TSpellList> Book;
    // The spells memorised for the day, each a spell of Book (empty in a scroll).
    std::vector<TMemorisedEntry> Memorised;
    TLevelButtons* LevelButtons = nullptr;
    TSpellListBox* ListBox = nullptr;
    TParamText* HeaderText = nullptr;
    TPerDayText* PerDayText = nullptr;  // stays nullptr in a scroll window
    // The book's day window while one is open (it sets and clears this).
    TDayWindow* DayWindow = nullptr;

    // Fills the header record the window keeps and hands it to HeaderText.
    // specialty is the value a book keeps (see TSpecialty).
    void SetHeader(std::int32_t casterLevel, std::int32_t intelligence, std::int16_t specialty);

    void HandleEvent(TEvent& event) override;
    // While the window is selected, Undo and Redo follow its history.
    void SetState(std::uint16_t state, bool enable) override;
    // The book's day window goes with it.
    void Close() override;
    // A book has a day of memorised spells; a scroll has none.
    virtual bool HasDay() const { return true; }
    // cmClose asks before a window with unkept spells goes (the quit
    // question is the application's: AgreeToQuit).
    bool Valid(std::uint16_t command) override;

    // The window holds spells that were not saved, exported or printed
    // since the book was made or last changed: closing it would lose them.
    bool HoldsUnkeptSpells() const;

    // The book file the window was opened from or last saved to; empty
    // until then. Its base name ends the title.
    const std::string& FileName() const { return fileName_; }
    // The book stands as written to (or read from) FileName.
    void KeptIn(const std::string& fileName);
    // The window's file is FileName, but the book holds changes it does
    // not (a desktop brought back with the changes kept apart).
    void ChangedSince(const std::string& fileName);
    // The book stands as FileName holds it: not changed since it was read
    // or saved. An export or a print keeps the book but not in its file.
    bool StandsAsInFile() const {
        return !fileName_.empty() && fileRevision_ == history_.Revision();
    }
    // Saved, exported or printed since the last change; a desktop brought
    // back gives its windows the mark they had.
    bool IsKept() const { return keptRevision_ == history_.Revision(); }
    void SetKept(bool kept) {
        if (kept)
            MarkKept();
        else
            keptRevision_.reset();
    }

    // Makes the front-most window's list re-read its level (this window's,
    // as the window handling a command is the front-most).
    void RefreshList();
    // Asks for the counts per level and opens a scroll window drawn from Book.
    void MakeScroll();
    // Selects the book's day window, opening it first when there is none.
    void OpenDayWindow();
    // Tells the day window, if one is open, that Memorised or the book changed.
    void DayChanged();
    // The day window changed Memorised, which the book file keeps: closing
    // the window now would lose it.
    void DayEdited() {
        keptRevision_.reset();
        fileRevision_.reset();
    }

    // Whether Undo (Redo) has a step to take back (do again).
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

protected:
    // For derived windows that lay out views of their own.
    TSpellBookWindow(const TRect& bounds, std::string title, std::unique_ptr<TSpellList> book);

    // The views shared with the scroll window: level buttons with their
    // label, the list with its scroll bar and label; level 1 selected.
    void InsertLevelsAndList();

    // "Kind: Specialty Level" (the kind the window was made with), and
    // " - NAME" once it has a file, so that windows, the window list and the
    // close and quit questions tell books apart.
    void NameAfterCaster(std::int32_t casterLevel, std::int16_t specialty);

    // The parameter record of HeaderText: it formats from it at every
    // redraw, so it lives as long as the window.
    std::array<TParamSlot, 3> headerParams_{};

    // Empty in a scroll window, which draws nothing from the master list.
    TMasterListSource masterList_;

    // A successful export or print keeps the book as it stands; an undo
    // back to this state finds it kept again.
    void MarkKept() { keptRevision_ = history_.Revision(); }

private:
    void InsertViews();
    bool HandleBookCommand(std::uint16_t command);

    void AddSpell();
    void AddRandomSpell();
    void DeleteSpell();
    void Validate();
    void ImportSpells();
    void ExportSpells();
    void SaveBook(bool askName);
    void ShowTitle();

    // Every book command runs between these two: the spells it adds and
    // removes go into pending_ as copies, and the change becomes one step.
    void BeginChange();
    void EndChange();
    void UndoOrRedo(bool undo);
    // The level of the change shown, the focus on its first spell there.
    void ShowChange(const TBookChange& change, const std::vector<std::unique_ptr<TSpell>>& shown);
    void UpdateUndoCommands();

    TBookHistory history_;
    TBookChange pending_;
    int spellsBefore_ = 0;
    std::optional<std::uint64_t> keptRevision_;  // the state saved, exported or printed last
    std::optional<std::uint64_t> fileRevision_;  // the state FileName holds
    std::string kind_;         // "Spell Book" or "Scroll": the title before the caster
    std::string casterTitle_;  // the title without the file's name
    std::string fileName_;
};

// Before the program quits: asks once, for every window of desktop that
// holds unkept spells, whether to quit anyway; true when none does or the
// user agrees.
bool AgreeToQuit(TGroup& desktop);
