// The real application on the in-memory terminal (a TAppSession), over a
// small master list written to its fresh directory, with the random source
// seeded.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/spell_app.h"
#include "tests/support/app_session.h"
#include "tests/support/files.h"
#include "tests/support/screen_check.h"
#include "tv/term/memory_terminal.h"

class TSpellBookWindow;
class TView;

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A book for the wizard holding copies of the named master-list spells.
    std::unique_ptr<TSpellList> BookOf(int casterLevel, int intelligence, int specialty,
                                       std::initializer_list<std::string> names);
    // Opens a window for the book at (1, 1), its header filled, in front.
    TSpellBookWindow* OpenBook(std::unique_ptr<TSpellList> book);

    // Runs the application through the script, ended by Alt+X; a script
    // that runs out inside a dialog fails the test.
    void Run();
    // Runs a script that ends itself (its last check scripts Alt+X).
    void RunChained();

    // The screen rectangle the view covers (its shadow not included).
    static TRect ScreenRect(const TView* view);
    // What the view shows on screen, one string per row.
    std::vector<std::string> ScreenRows(TView* view) const;
    std::string ScreenText(TView* view) const;
    // The screen cell of a point of the view.
    static TPoint At(TView* view, int x, int y);
    // The cell of the first occurrence of text on screen (fails when absent).
    TPoint Where(const std::string& text) const;
    // Scripts choosing an item of the File menu by its letter.
    void FileMenu(char letter);
    // Scripts a command handed to the application at once, as a menu
    // item would send it (for commands that open no dialog).
    void SendCommand(std::uint16_t command);
    // Scripts typing a name into the file dialog that is open, and Enter.
    void ChooseFile(const std::string& name);
    // The dialog running modally on the desktop now (inside a check).
    static TDialog* ModalDialog();
    // The words of that dialog on one line, as its box wraps them; empty
    // when none runs.
    std::string ModalDialogWords() const;

    // The session runs the application in a directory of its own; Dir, Term
    // and App are its parts, at hand.
    std::unique_ptr<TAppSession> session_;
    std::filesystem::path dir_;
    TMemoryTerminal* term_ = nullptr;
    TSpellApp* app_ = nullptr;
};

// Names of the spells of one level of a list, in list order.
std::vector<std::string> LevelNames(TSpellList& list, int level);
// Names of every spell of a list, in list order.
std::vector<std::string> AllNames(TSpellList& list);

// The master list the tests share (SPELLS.DAT).
extern const char* const kMasterListText;

class TButton;
class TGroup;

// The button of the group with that title, or nullptr.
TButton* ButtonTitled(TGroup* group, const std::string& title);
// The text without spaces at either end.
std::string Trim(const std::string& text);
