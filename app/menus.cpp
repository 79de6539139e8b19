// The menu bar and the two status-line definitions.

#include "tv/menus/menus.h"

#include <memory>

#include "app/spell_app.h"
#include "tv/menus/statusline.h"
#include "views/commands.h"

// Builds the menu bar and hands it to Insert, keeping what comes back in MenuBar. Tildes in a
// label mark its hot letter. The key name beside a label is only text; the key code after it is
// what the menu itself binds. Items that name F1 to F6 pass kbNoKey because the status line turns
// those keys into the same commands, so a change to such a key must be made in InitStatusLine too.
// Alt+X, Alt+Backspace, Ctrl+Y, Alt+0 and F8 are bound here.
void TSpellApp::InitMenuBar() {
    TRect r = GetExtent();
    // The lower edge is exclusive: on an 80x25 screen r runs from y 0 to y 1, the top row alone.
    r.b.y = r.a.y + 1;
    MenuBar = Insert(std::make_unique<TMenuBar>(
        r,
        NewMenu({
            NewSubMenu(
                "~F~ile", hcNoContext,
                {NewItem("New Spell ~B~ook", "F4", kbNoKey, cmNew, hcNoContext),
                 NewItem("~O~pen Book...", "", kbNoKey, cmOpenBook, hcNoContext),
                 NewItem("~S~ave Book", "F2", kbNoKey, cmSaveBook, hcNoContext),
                 NewItem("Save Book ~A~s...", "", kbNoKey, cmSaveBookAs, hcNoContext),
                 NewItem("~I~mport Spells", "", kbNoKey, cmImportSpells, hcNoContext),
                 NewItem("~E~xport Spells", "", kbNoKey, cmExportSpells, hcNoContext), NewLine(),
                 NewItem("~C~hange Dir...", "", kbNoKey, cmChangeDir, hcNoContext),
                 NewItem("~D~os Shell", "", kbNoKey, cmDosShell, hcNoContext),
                 NewItem("~E~xit Application", "Alt+X", kbAltX, cmQuit, hcNoContext)}),
            // Ctrl+Z suspends, as in every terminal program; Ctrl+Y, which
            // every terminal sends as a byte of its own, redoes.
            NewSubMenu("~E~dit", hcNoContext,
                       {NewItem("~U~ndo", "Alt+Backspace", kbAltBack, cmUndo, hcNoContext),
                        NewItem("~R~edo", "Ctrl+Y", CtrlKey('Y'), cmRedo, hcNoContext)}),
            NewSubMenu("~O~ptions", hcNoContext,
                       {NewItem("~T~oggle Video", "", kbNoKey, cmToggleVideo, hcNoContext),
                        NewItem("~C~hange Colors", "", kbNoKey, cmChangeColors, hcNoContext),
                        NewItem("Get ~M~aster List", "", kbNoKey, cmGetMasterList, hcNoContext)}),
            NewSubMenu("~W~indow", hcNoContext,
                       {NewItem("~C~ascade", "", kbNoKey, cmCascadeWindows, hcNoContext),
                        NewItem("~N~ext", "F6", kbNoKey, cmNext, hcNoContext),
                        NewItem("~P~revious", "F5", kbNoKey, cmPrev, hcNoContext),
                        NewItem("Clo~s~e", "F3", kbNoKey, cmClose, hcNoContext),
                        NewItem("Close ~A~ll", "", kbNoKey, cmCloseAll, hcNoContext),
                        NewItem("~L~ist...", "Alt+0", kbAlt0, cmWindowList, hcNoContext),
                        NewItem("~M~emorised Spells", "F8", kbF8, cmMemorisedSpells, hcNoContext)}),
            NewSubMenu("~H~elp", hcNoContext,
                       {NewItem("~K~eys and Mouse", "F1", kbNoKey, cmHelp, hcNoContext),
                        NewItem("~A~bout...", "", kbNoKey, cmAbout, hcNoContext)}),
        })));
}

// Builds the status line, which both shows key hints and turns keys into commands. Which of its
// definitions is in force depends on the current help context, so one key can mean different
// things: Ins memorises in a day window and adds a spell in a spell window.
void TSpellApp::InitStatusLine() {
    TRect r = GetExtent();
    // Keeps the bottom row alone: with 25 rows r runs from y 24 to y 25.
    r.a.y = r.b.y - 1;
    // The first definition whose range holds the help context is used, both ends included, so a
    // narrow range must stand before a wider one that covers it. A key missing from a definition
    // is not bound by the line in that context, which is why F1, F3 and F4 are repeated in all
    // three. An empty label binds its key without taking room on the line. Space is the reverse:
    // kbNoKey leaves it a hint with a command, and the key itself goes on to the window.
    StatusLine = Insert(std::make_unique<TStatusLine>(
        r,
        std::vector<TStatusDef>{
            NewStatusDef(
                0, 0x0FFF,
                {NewStatusKey("~F4~ New", kbF4, cmNew), NewStatusKey("~F3~ Close", kbF3, cmClose),
                 NewStatusKey("~alt-X~ Exit", kbAltX, cmQuit), NewStatusKey("", kbF1, cmHelp)}),
            // Before the spell window's range, which holds this context too.
            NewStatusDef(hcDayWindow, hcDayWindow,
                         {NewStatusKey("~F2~ Save", kbF2, cmSaveBook),
                          NewStatusKey("~F3~ Close", kbF3, cmClose),
                          NewStatusKey("~Ins~ Memorise", kbIns, cmMemorise),
                          NewStatusKey("~Del~ Forget", kbDel, cmForget),
                          NewStatusKey("~Space~ Cast", kbNoKey, cmCastSpell),
                          NewStatusKey("", kbF4, cmNew), NewStatusKey("", kbF5, cmPrev),
                          NewStatusKey("", kbF6, cmNext), NewStatusKey("", kbF1, cmHelp)}),
            NewStatusDef(hcSpellWindow, 0xAFFF,
                         {NewStatusKey("~F3~ Close", kbF3, cmClose),
                          NewStatusKey("~Del~ Delete Spell", kbDel, cmDeleteSpell),
                          NewStatusKey("~Ins~ Add Spell", kbIns, cmAddSpell),
                          NewStatusKey("~F4~ New", kbF4, cmNew), NewStatusKey("", kbF5, cmPrev),
                          NewStatusKey("", kbF6, cmNext), NewStatusKey("", kbF1, cmHelp),
                          // Shown in the File menu; the line's free right part
                          // describes the spell under the focus.
                          NewStatusKey("", kbF2, cmSaveBook)}),
        }));
}
