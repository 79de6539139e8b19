#pragma once
// The application: owns the terminal, the screen buffer and the three
// top-level views (menu bar on the top row, desktop, status line on the
// bottom row), runs the event loop and executes dialogs.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tv/core/group.h"
#include "tv/core/screen_root.h"
#include "tv/core/window.h"
#include "tv/term/terminal.h"

class TMenuBar;
class TStatusLine;
class TProgram;

// Screen modes: smFont8x8 uses the terminal's full height; without it the
// program keeps to the top 25 rows (fewer on a smaller terminal).
constexpr std::uint16_t smCO80 = 0x0003;
constexpr std::uint16_t smBW80 = 0x0002;
constexpr std::uint16_t smMono = 0x0007;
constexpr std::uint16_t smFont8x8 = 0x0100;

extern TProgram* Application;
extern TMenuBar* MenuBar;
extern TStatusLine* StatusLine;

class TProgram : public TScreenRoot {
public:
    // The program runs on the given terminal (CreateNcursesTerminal() for
    // real use, a TMemoryTerminal in tests). The views are not built yet: a
    // derived application calls InitProgram() first thing in its
    // constructor, so that its own InitMenuBar, InitStatusLine and
    // InitDeskTop are the ones called (Run calls it if nobody did).
    explicit TProgram(std::unique_ptr<TTerminal> terminal);
    ~TProgram()
        override;  // destroys the views (desktop windows included) and restores the terminal

    // Calls InitStatusLine, InitMenuBar and InitDeskTop in that order (the
    // desktop fills the rows the other two leave) and draws the screen.
    void InitProgram();
    // The defaults create nothing: an application creates its TStatusLine
    // (bottom row) or TMenuBar (top row), Inserts it and sets the global.
    virtual void InitStatusLine();
    virtual void InitMenuBar();
    virtual void InitDeskTop();

    virtual void Run();  // Execute until cmQuit
    void GetEvent(TEvent& event) override;
    void PutEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;  // cmQuit ends Run; cmDosShell
    virtual void Idle();                       // called when no input is waiting
    // The process was asked to end (SIGTERM, a hangup): keep what must
    // outlast it, without asking anything, as the terminal may be gone.
    // Called from the event loop, wherever it runs (a dialog's too); the
    // process then ends as the signal ends it.
    virtual void KeepBeforeEnding() {}
    virtual void OutOfMemory() {}
    TPalette& GetPalette()
        override;  // the application palette (apColor, apBlackWhite, apMonochrome)

    // Inserts the window into the desktop when ValidView accepts it; returns
    // it, or nullptr when it was refused (and then destroyed).
    TWindow* InsertWindow(std::unique_ptr<TWindow> window);
    // Runs the dialog modally on the desktop: SetData(data) first when data
    // is given, GetData(data) afterwards unless it ended with cmCancel; the
    // dialog is destroyed. Returns the command that ended it (cmCancel when
    // the dialog was not valid).
    std::uint16_t ExecuteDialog(std::unique_ptr<TDialog> dialog, void* data) override;
    // The view when view->Valid(cmValid), else nullptr. It takes no
    // ownership: InsertWindow and ExecuteDialog destroy a refused view.
    TView* ValidView(TView* view);

    void SetScreenMode(std::uint16_t mode);
    std::uint16_t ScreenMode = smCO80;
    int AppPalette = apColor;

    // Redraws every view and resends every cell on the next flush (after
    // the palette changed, or after the shell).
    void ReDraw() override;
    // Discards cached view images so the next draw repaints them.
    void DoneMemory();

    // The shell command: leaves full-screen mode, runs $SHELL (or /bin/sh),
    // comes back and redraws.
    virtual void DosShell();
    // The name the shell's prompt gives when it says how to come back.
    std::string ProgramName = "the program";

    // The smallest terminal the application's views need (0x0: any). On a
    // smaller one the screen shows TooSmallText alone, centred, and the views
    // keep their places and state unseen: input other than resizes is
    // dropped, and events queued meanwhile wait, until the terminal is large
    // enough again and the views come back as they were.
    void SetMinimumSize(TPoint size);
    TPoint MinimumSize() const { return minimumSize_; }
    bool TooSmall() const;
    // "<ProgramName> needs at least 69×24 (this terminal is 40×12)": the
    // application names itself with ProgramName.
    virtual std::string TooSmallText(TPoint needed, TPoint terminal) const;

    // --- screen buffer, used by TView's writes -----------------------------------
    TTerminal& Terminal() { return *terminal_; }
    TScreenCell* ScreenBuffer() override { return screen_.data(); }
    TPoint ScreenSize() const override { return screenSize_; }
    // Sends the changed cells and the cursor to the terminal.
    void FlushScreen();

    // Keeps a view that was taken out of its owner until the event loop
    // next asks for an event, then destroys it (TWindow::Close uses this).
    void DestroyLater(std::unique_ptr<TView> view) override;
    // True when an event is waiting (queued or from the terminal); never blocks.
    bool PeekEvent() override;
    // The program area follows the bounds; the menu bar keeps the top rows,
    // the status line the bottom rows, the desktop fills what is between.
    void ChangeBounds(const TRect& bounds) override;

protected:
    std::unique_ptr<TTerminal> terminal_;
    std::vector<TScreenCell> screen_;
    TPoint screenSize_;
    bool initialised_ = false;
    bool screenModeChosen_ = false;  // SetScreenMode was called: resizes keep the mode

private:
    struct Disposal {
        std::unique_ptr<TView> View;
        int Depth;
    };
    void ReadEvent(TEvent& event);
    bool Translate(const TInputEvent& in, TEvent& event);
    bool EndHeldButtons(TEvent& event);
    void TerminalResized(TPoint size);
    int ProgramRows() const;
    void FreeDisposals();
    void ApplyScreenSize();
    // Hides the views behind the notice when the terminal is too small, shows
    // them again when it is not.
    void CheckRoom();
    void DrawTooSmallNotice();
    // Reads input, heeding only resizes and redraws, until there is room.
    void WaitForRoom();

    TPalette palettes_[3];
    std::deque<TEvent> pending_;
    std::vector<Disposal> disposals_;
    bool fullFlush_ = true;
    TPoint minimumSize_;
    bool hiddenForRoom_ = false;  // the views are hidden behind the notice
    // Mouse state for double clicks and auto-repeat.
    std::uint8_t buttons_ = 0;
    TPoint lastWhere_;
    std::uint64_t lastMouseMs_ = 0;
    std::uint64_t lastPressMs_ = 0;
    TPoint lastPressWhere_{-1, -1};
    std::uint8_t lastPressButton_ = 0;
    bool lastPressWasDouble_ = false;
};

// The three application palettes (apColor, apBlackWhite, apMonochrome).
TPalette DefaultAppPalette(int which);

class TApplication : public TProgram {
public:
    explicit TApplication(std::unique_ptr<TTerminal> terminal);
    ~TApplication() override;
};
