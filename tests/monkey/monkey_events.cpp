#include "tests/monkey/monkey_events.h"

#include <array>

#include "tv/base/keys.h"

namespace {

struct TNamedKey {
    std::uint16_t Code;
    const char* Name;
};

// The program's keys, each as likely as a letter of the alphabet is in all.
constexpr std::array<TNamedKey, 22> kProgramKeys = {{
    {kbF3, "F3"},          {kbF4, "F4"},
    {kbF5, "F5"},          {kbF6, "F6"},
    {kbIns, "Ins"},        {kbDel, "Del"},
    {kbEnter, "Enter"},    {kbEsc, "Esc"},
    {kbTab, "Tab"},        {kbShiftTab, "Shift+Tab"},
    {kbUp, "Up"},          {kbDown, "Down"},
    {kbLeft, "Left"},      {kbRight, "Right"},
    {kbHome, "Home"},      {kbEnd, "End"},
    {kbPgUp, "PgUp"},      {kbPgDn, "PgDn"},
    {kbBack, "Backspace"}, {kbSpace, "Space"},
    {kbF10, "F10"},        {kbF1, "F1"},
}};

constexpr std::array<std::uint16_t, 26> kAltLetters = {
    kbAltA, kbAltB, kbAltC, kbAltD, kbAltE, kbAltF, kbAltG, kbAltH, kbAltI,
    kbAltJ, kbAltK, kbAltL, kbAltM, kbAltN, kbAltO, kbAltP, kbAltQ, kbAltR,
    kbAltS, kbAltT, kbAltU, kbAltV, kbAltW, kbAltX, kbAltY, kbAltZ,
};

constexpr const char* kTypable =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.*-_ ";

std::string Where(TPoint p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

}  // namespace

TPoint TMonkeyEvents::ScreenSize() {
    // Mostly the usual terminals; every screen costs a flush per event.
    if (Chance(70)) return TPoint(70 + Below(31), 22 + Below(9));
    if (Chance(60)) return TPoint(1 + Below(12), 1 + Below(6));  // almost nothing left
    return TPoint(1 + Below(300), 1 + Below(100));
}

TPoint TMonkeyEvents::Anywhere(TPoint screen) {
    if (Chance(95)) return TPoint(Below(screen.x), Below(screen.y));
    return TPoint(Below(screen.x + 6) - 3, Below(screen.y + 6) - 3);  // just off the edges too
}

std::string TMonkeyEvents::Key(TMemoryTerminal& term) {
    const int kind = Below(100);
    if (kind < 45) {
        const TNamedKey& key = kProgramKeys[static_cast<std::size_t>(Below(kProgramKeys.size()))];
        term.Key(key.Code);
        return key.Name;
    }
    if (kind < 65) {
        // Alt+X quits (the run then starts the program again): rarely, to let windows pile up.
        int letter = Below(26);
        if (letter == 'X' - 'A' && !Chance(10)) letter = Below(23);
        term.Key(kAltLetters[static_cast<std::size_t>(letter)]);
        return std::string("Alt+") + static_cast<char>('A' + letter);
    }
    if (kind < 70) {
        const int number = Below(10);
        term.Key(static_cast<std::uint16_t>(kbAlt1 + number * 0x100));
        return "Alt+" + std::to_string((number + 1) % 10);
    }
    // Letters, digits and a few signs, now and then a few in a row (a file name).
    const int length = Chance(80) ? 1 : 2 + Below(8);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += kTypable[Below(static_cast<int>(std::char_traits<char>::length(kTypable)))];
    term.Type(text);
    return "type \"" + text + "\"";
}

std::string TMonkeyEvents::Mouse(TMemoryTerminal& term, TPoint screen) {
    const TPoint at = Anywhere(screen);
    const int kind = Below(100);
    if (kind < 45) {
        const std::uint8_t button = Chance(85) ? mbLeftButton : mbRightButton;
        term.Click(at, button);
        return (button == mbLeftButton ? "click " : "right click ") + Where(at);
    }
    if (kind < 65) {
        term.DoubleClick(at);
        return "double click " + Where(at);
    }
    if (kind < 85) {
        // A drag: press, a few moves, release (over a frame it moves or sizes a window).
        term.Press(at);
        if (Chance(15)) return "press without a release (lost) " + Where(at);
        std::string text = "drag " + Where(at);
        const int moves = 1 + Below(5);
        for (int i = 0; i < moves; ++i) {
            const TPoint to = Anywhere(screen);
            term.MoveMouse(to);
            text += "-" + Where(to);
        }
        const TPoint end = Anywhere(screen);
        term.Release(end);
        return text + "-" + Where(end);
    }
    const std::uint8_t direction = Chance(50) ? mwUp : mwDown;
    term.Wheel(at, direction);
    return (direction == mwUp ? "wheel up " : "wheel down ") + Where(at);
}

std::string TMonkeyEvents::Next(TMemoryTerminal& term, TPoint screen) {
    const int kind = Below(1000);
    if (kind < 680) return Key(term);
    if (kind < 980) return Mouse(term, screen);
    if (kind < 990) {
        term.Wait(static_cast<std::uint64_t>(50 + Below(2000)));
        return "wait";
    }
    if (kind < 995) {
        term.Redraw();  // Ctrl+Z and fg: the terminal given away and taken back
        return "stop and resume";
    }
    const TPoint size = ScreenSize();
    term.Resize(size);
    return "resize " + std::to_string(size.x) + "x" + std::to_string(size.y);
}
