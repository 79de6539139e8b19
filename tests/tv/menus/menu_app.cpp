/*
 * Builds the menu bar and status line that the menu tests drive. The constructor starts the
 * set-up, which calls the two Init overrides, and each places its view on one row of the screen.
 */
#include "tests/tv/menus/menu_app.h"

#include "tv/menus/menus.h"
#include "tv/menus/statusline.h"

// The base is told to defer its set-up because virtual calls made from a base constructor would
// not reach the overrides below.
TTestApp::TTestApp() : TTestProgram(kDeferInit) { InitProgram(); }

void TTestApp::InitMenuBar() {
    TRect r = GetExtent();
    r.b.y = r.a.y + 1;
    // The F3 and F2 hints are just text, as those items carry kbNoKey; Exit really binds Alt-X.
    MenuBar = Insert(std::make_unique<TMenuBar>(
        r, NewMenu({
               NewSubMenu("~F~ile", hcNoContext,
                          {NewItem("~O~pen", "F3", kbNoKey, cmOpen, hcNoContext),
                           NewItem("~S~ave", "F2", kbNoKey, cmSave, hcNoContext), NewLine(),
                           NewItem("~G~reyed", "", kbNoKey, cmGreyed, hcNoContext),
                           NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcNoContext)}),
               NewSubMenu("~E~dit", hcNoContext,
                          {NewItem("~C~opy", "", kbNoKey, cmCopy, hcNoContext),
                           NewItem("~P~aste", "", kbNoKey, cmPaste, hcNoContext)}),
               NewSubMenu("~H~elp", hcNoContext,
                          {NewItem("~A~bout", "", kbNoKey, cmAboutBox, hcNoContext)}),
           })));
}

void TTestApp::InitStatusLine() {
    TRect r = GetExtent();
    r.a.y = r.b.y - 1;
    // The help context picks the definition by range. The F6 entry has no text but still binds its
    // key.
    StatusLine = Insert(std::make_unique<TStatusLine>(
        r, std::vector<TStatusDef>{
               NewStatusDef(0, 0x0FFF,
                            {NewStatusKey("~F2~ Save", kbF2, cmSave),
                             NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit)}),
               NewStatusDef(
                   hcEditor, 0xAFFF,
                   {NewStatusKey("~F5~ Zoom", kbF5, cmZoomIt), NewStatusKey("", kbF6, cmHidden),
                    NewStatusKey("~F7~ Grey", kbF7, cmGreyed)}),
           }));
}

std::unique_ptr<TTestApp> MakeTestApp() { return std::make_unique<TTestApp>(); }
