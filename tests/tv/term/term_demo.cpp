// A small program on the real terminal alone, for the tmux tests: it draws a
// title in colour, box and wide characters, its size and process id, and
// echoes every input event as a line of text. Ctrl+Q quits; F2 leaves
// full-screen mode until a line is typed, as a shell would; F10 calls exit()
// with the terminal still open, as a fatal error path might.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include "text/utf8.h"
#include "tv/base/keys.h"
#include "tv/ncurses/ncurses_terminal.h"

namespace {

bool IsWide(char32_t ch) {
    return (ch >= 0x1100 && ch <= 0x115F) || (ch >= 0x2E80 && ch <= 0xA4CF) ||
           (ch >= 0xAC00 && ch <= 0xD7A3) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0xFF00 && ch <= 0xFF60) || (ch >= 0x1F300 && ch <= 0x1F64F);
}

class TScreen {
public:
    explicit TScreen(TPoint size)
        : size_(size), cells_(static_cast<std::size_t>(size.x) * size.y) {}

    // Writes UTF-8 text at (x, y); wide characters take two cells. Decoded
    // here rather than by the locale, so that a C locale still gets the cells.
    void Write(int x, int y, const std::string& text, std::uint8_t attr) {
        for (std::size_t i = 0; i < text.size() && x < size_.x && y < size_.y;) {
            const TUtf8Char ch = DecodeUtf8(text, i);
            i += static_cast<std::size_t>(ch.Length);
            const bool wide = IsWide(ch.Cp);
            if (wide && x + 1 >= size_.x) break;
            At(x++, y) = {ch.Cp, attr};
            if (wide) At(x++, y) = {0, attr};
        }
    }
    void Fill(int y, std::uint8_t attr) {
        for (int x = 0; x < size_.x; ++x) At(x, y) = {U' ', attr};
    }
    TScreenCell& At(int x, int y) { return cells_[static_cast<std::size_t>(y) * size_.x + x]; }
    const TScreenCell* Data() const { return cells_.data(); }
    TPoint Size() const { return size_; }

private:
    TPoint size_;
    std::vector<TScreenCell> cells_;
};

std::string Hex4(unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFF);
    return buffer;
}

std::string Where(const TInputEvent& ev) {
    return std::to_string(ev.Where.x) + "," + std::to_string(ev.Where.y);
}

std::string Describe(const TInputEvent& ev, TPoint size) {
    const std::string mods = " mods " + Hex4(ev.ControlKeyState);
    const std::string buttons =
        " button " + std::to_string(ev.Button) + " buttons " + std::to_string(ev.Buttons);
    switch (ev.Kind) {
        case TInputEvent::TKind::Key:
            return "key " + Hex4(ev.KeyCode) + mods + " text [" +
                   std::string(ev.Text, ev.TextLength) + "]";
        case TInputEvent::TKind::MouseDown:
            return "down " + Where(ev) + buttons + mods;
        case TInputEvent::TKind::MouseUp:
            return "up " + Where(ev) + buttons + mods;
        case TInputEvent::TKind::MouseMove:
            return "move " + Where(ev) + buttons + mods;
        case TInputEvent::TKind::Wheel:
            return std::string("wheel ") + (ev.Wheel == mwUp ? "up " : "down ") + Where(ev);
        case TInputEvent::TKind::Resize:
            return "resize " + std::to_string(size.x) + "x" + std::to_string(size.y);
        case TInputEvent::TKind::Redraw:
            return "redraw";
        case TInputEvent::TKind::End:
            return "end " + std::to_string(ev.Signal);
    }
    return "?";
}

void Draw(TTerminal& terminal, const std::deque<std::string>& log, bool full) {
    TScreen screen(terminal.Size());
    const TPoint size = screen.Size();
    screen.Fill(0, 0x1E);
    screen.Write(1, 0, "Quillory terminal demo", 0x1E);
    screen.Write(1, 1, "╔══╗ 魔法 ök", 0x07);
    screen.Write(20, 1, " OK ", 0x70);
    screen.Write(1, 2,
                 "size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " colors " +
                     std::to_string(terminal.Colors()) + " pid " + std::to_string(getpid()),
                 0x07);
    int y = 4;
    for (const std::string& line : log) screen.Write(1, y++, line, 0x07);
    screen.At(size.x - 1, size.y - 1) = {U'#', 0x4F};
    terminal.Flush(screen.Data(), size, TPoint(0, 0), false, false, full);
}

// What the program's shell command does, with a line read instead of a shell.
void ShellLine(TTerminal& terminal) {
    terminal.Suspend();
    std::cout << "suspended: type a line" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    terminal.Resume();
}

}  // namespace

int main() {
    std::unique_ptr<TTerminal> terminal;
    try {
        terminal = CreateNcursesTerminal();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "term_demo: %s\n", e.what());
        return 1;
    }
    std::deque<std::string> log;
    int count = 0;
    bool full = true;
    for (;;) {
        Draw(*terminal, log, full);
        full = false;
        TInputEvent ev;
        if (!terminal->GetInput(ev, -1)) continue;
        if (ev.Kind == TInputEvent::TKind::Key && ev.KeyCode == CtrlKey('Q')) break;
        if (ev.Kind == TInputEvent::TKind::Key && ev.KeyCode == kbF10) std::exit(3);
        if (ev.Kind == TInputEvent::TKind::End) terminal->FinishEnding(ev.Signal);
        std::string line = Describe(ev, terminal->Size());
        if (ev.Kind == TInputEvent::TKind::Key && ev.KeyCode == kbF2) {
            ShellLine(*terminal);
            line = "resumed";
            full = true;
        }
        log.push_back(std::to_string(++count) + ": " + line);
        if (log.size() > 15) log.pop_front();
    }
    return 0;
}
