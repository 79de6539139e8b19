/*
 * Provides a test program on an in-memory terminal that records the commands reaching it. Scripted
 * input runs through the normal event loop; HandleEvent logs what the base program leaves over,
 * and RunScript tells whether the program quit or the script ran out. The same menus and status
 * line are built for every instance.
 */
#include "test_app.h"

#include "tv/menus/menus.h"
#include "tv/menus/statusline.h"
#include "tv/base/text.h"

// The base takes ownership of the terminal, so term_ is fetched back from it. The cast holds
// because the parameter is already a TMemoryTerminal.
TTestApp::TTestApp(std::unique_ptr<TMemoryTerminal> terminal)
    : TProgram(std::move(terminal)), term_(static_cast<TMemoryTerminal*>(&Terminal())) {
    // Called here, not in the base constructor, so that the Init overrides are the ones that run.
    InitProgram();
}

void TTestApp::InitMenuBar() {
    TRect r = GetExtent();
    r.b.y = r.a.y + 1;
    MenuBar = Insert(std::make_unique<TMenuBar>(
        r, NewMenu({
               NewSubMenu("~F~ile", hcNoContext,
                          {NewItem("~O~pen", "F3", kbNoKey, cmOpen, hcNoContext),
                           NewItem("~S~ave", "F2", kbNoKey, cmSave, hcNoContext),
                           NewLine(),
                           NewItem("~G~reyed", "", kbNoKey, cmGreyed, hcNoContext),
                           NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcNoContext)}),
               NewSubMenu("~E~dit", hcNoContext,
                          {NewItem("~C~opy", "", kbNoKey, cmCopy, hcNoContext),
                           NewItem("~P~aste", "", kbNoKey, cmPaste, hcNoContext)}),
               NewSubMenu("~H~elp", hcNoContext, {NewItem("~A~bout", "", kbNoKey, cmAboutBox, hcNoContext)}),
           })));
}

void TTestApp::InitStatusLine() {
    TRect r = GetExtent();
    r.a.y = r.b.y - 1;
    StatusLine = Insert(std::make_unique<TStatusLine>(
        r, std::vector<TStatusDef>{
               NewStatusDef(0, 0x0FFF, {NewStatusKey("~F2~ Save", kbF2, cmSave), NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit)}),
               NewStatusDef(hcEditor, 0xAFFF,
                            {NewStatusKey("~F5~ Zoom", kbF5, cmZoomIt), NewStatusKey("", kbF6, cmHidden),
                             NewStatusKey("~F7~ Grey", kbF7, cmGreyed)}),
           }));
}

void TTestApp::HandleEvent(TEvent& event) {
    // The base goes first, so a command it handles and clears, is not logged.
    TProgram::HandleEvent(event);
    if (event.What != evCommand) return;
    const std::uint16_t command = event.Message.Command;
    // Commands numbered below cmGreyed pass through unlogged and uncleared.
    if (command < cmGreyed) return;
    Commands.push_back(command);
    // Grows in step with Commands: the same index describes the same event.
    InfoPtrs.push_back(event.Message.InfoPtr);
    ClearEvent(event);
    // Uses the copy made above, since the event has been cleared by now.
    if (command == cmRun && OnRun) OnRun();
}

bool TTestApp::RunScript() {
    try {
        Run();
        return true;
    } catch (const TScriptEnd&) {
        // The terminal throws when its script is used up, so false means that the program was
        // still running.
        return false;
    }
}

void TTestApp::Post(std::uint16_t command) {
    TEvent event;
    event.What = evCommand;
    event.Message.Command = command;
    PutEvent(event);
}

std::unique_ptr<TTestApp> MakeTestApp() {
    // Disabled commands are kept in TView itself, not in the program, so an earlier test could
    // otherwise leave this one disabled.
    TView::EnableCommand(cmGreyed);
    return std::make_unique<TTestApp>(std::make_unique<TMemoryTerminal>(TPoint(80, 25)));
}

std::string Cells(TMemoryTerminal& term, int x, int y, int width) {
    std::string text;
    // One cell may add several bytes: a frame corner takes three in UTF-8.
    for (int i = 0; i < width; ++i) text += EncodeUtf8(term.CharAt(x + i, y));
    return text;
}
