#pragma once
// The real terminal: ncurses (wide characters) on the controlling terminal,
// with our own input decoding (keys, xterm mouse), colours for 16, 8 or no
// colours, resize through SIGWINCH and a terminal restored on every exit.
//
// One at a time per process. The program creates it with
// CreateNcursesTerminal() (which throws std::runtime_error when there is no
// usable terminal) and destroys it to leave full-screen mode.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/term/cell_style.h"
#include "tv/term/key_decoder.h"
#include "tv/term/terminal.h"

// The ncurses terminal on the process's controlling terminal.
std::unique_ptr<TTerminal> CreateNcursesTerminal();

struct screen;  // curses' SCREEN

class TNcursesTerminal : public TTerminal {
public:
    TNcursesTerminal();
    ~TNcursesTerminal() override;
    TNcursesTerminal(const TNcursesTerminal&) = delete;
    TNcursesTerminal& operator=(const TNcursesTerminal&) = delete;

    TPoint Size() const override { return size_; }
    int Colors() const override { return ColorCount(colorMode_); }
    bool GetInput(TInputEvent& ev, int timeoutMs) override;
    void Flush(const TScreenCell* cells, TPoint size, TPoint cursor, bool cursorVisible,
               bool insertCursor, bool full) override;
    void Suspend() override;
    void Resume() override;
    std::uint64_t NowMs() override;
    void Beep() override;
    void FinishEnding(int signal) override;

private:
    static void ShutdownActive();
    void Shutdown();
    void OpenCurses();
    void InitColors();
    std::string RestoreSequence() const;
    // Mouse reporting (but in GNU screen) and, on xterm, Esc-prefixed Meta.
    std::string InputModeBytes(bool on) const;
    void SetInputModes(bool on);
    // Hands the terminal back as it was found: for a shell, a stop or the end.
    void Leave();
    // Gives the terminal back, stops for job control, takes it back; `ev`
    // becomes the Redraw that follows.
    bool StopHere(bool wholeGroup, TInputEvent& ev);
    // Makes `ev` an event of the terminal's own (a Redraw, a Resize), now.
    bool Report(TInputEvent::TKind kind, TInputEvent& ev);
    bool ReportEnd(int signal, TInputEvent& ev);
    // Takes the terminal back after a stop we did not see coming.
    void TakeBack();
    // What both ways back share: keypad and input modes on again, and what
    // the terminal shows unknown.
    void Reclaim();
    void WriteRaw(std::string_view bytes);

    void WaitForInput(int timeoutMs);
    void ReadInput();
    void CheckSize();
    TPoint QuerySize() const;

    void DrawRun(const std::vector<TScreenCell>& frame, int y, int x0, int x1);
    void PutCell(int y, int x, char32_t ch, std::uint8_t attr);
    bool ShowsDirectly(char32_t ch) const;
    void PlaceCursor(TPoint cursor, bool visible, bool insertCursor);

    static TNcursesTerminal* active_;

    int fd_ = -1;      // /dev/tty, read by us and written by curses
    int wakeFd_ = -1;  // SIGWINCH pipe
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    struct screen* screen_ = nullptr;
    bool utf8_ = true;
    TColorMode colorMode_ = TColorMode::Mono;
    TPoint size_{80, 25};
    TKeyDecoder decoder_;
    std::vector<TScreenCell> shown_;  // what the terminal shows; empty: unknown
    int cursorShape_ = -1;            // last curs_set value
    bool suspended_ = false;
    bool resizePending_ = false;
    bool hungUp_ = false;
    bool endReported_ = false;  // the End input went out
    bool metaEscape_ = false;   // xterm: ask for Alt as an Esc prefix
    bool mouse_ = true;         // ask for mouse reports (not in GNU screen)
    std::string clearOnLeave_;  // no alternate screen: clear it when leaving
    std::string acsLetters_;    // the line-drawing letters the terminal has
};
