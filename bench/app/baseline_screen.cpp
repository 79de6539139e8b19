// The start-up and full-screen baseline of the interactive benchmark: a
// minimal ncurses program that draws one full screen laid out like
// Quillory's first screen (menu bar, shaded desktop, status line), then
// waits for a key and exits.
#include <curses.h>

#include <clocale>
#include <string>

namespace {

enum Pair : short { MenuPair = 1, DesktopPair, HotKeyPair };

void DrawRow(int y, const std::string& text, short pair) {
    attrset(COLOR_PAIR(pair));
    mvaddstr(y, 0, text.c_str());
    for (int x = static_cast<int>(text.size()); x < COLS; ++x) addch(' ');
}

void DrawDesktop(int top, int bottom) {
    const wchar_t shade[2] = {L'\u2591', L'\0'};
    cchar_t cell;
    setcchar(&cell, shade, A_NORMAL, DesktopPair, nullptr);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < COLS; ++x) mvadd_wch(y, x, &cell);
}

}  // namespace

int main() {
    std::setlocale(LC_CTYPE, "");
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    init_pair(MenuPair, COLOR_BLACK, COLOR_WHITE);
    init_pair(DesktopPair, COLOR_BLUE, COLOR_WHITE);
    init_pair(HotKeyPair, COLOR_RED, COLOR_WHITE);

    DrawRow(0, "  File  Options  Window  Help", MenuPair);
    DrawDesktop(1, LINES - 1);
    DrawRow(LINES - 1, " F4 New  F3 Close  alt-X Exit", MenuPair);
    attrset(COLOR_PAIR(HotKeyPair));
    mvaddstr(LINES - 1, 1, "F4");
    mvaddstr(LINES - 1, 9, "F3");
    mvaddstr(LINES - 1, 19, "alt-X");
    refresh();

    getch();
    endwin();
    return 0;
}
