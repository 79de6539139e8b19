/*
 * Asks terminfo for string capabilities by name and registers each sequence it finds with the key
 * decoder, under a key code and a shift state. Two tables drive this: one holds complete names
 * with a fixed shift state, the other holds stems to which a modifier digit is appended. Both go
 * through Teach, which passes over what the terminal lacks.
 */
#include "tv/ncurses/terminfo_keys.h"

#include <curses.h>
#include <term.h>

#include <string>

#include "tv/base/keys.h"
#include "tv/term/key_decoder.h"

namespace {

struct TKeyCap {
    const char* Name;
    std::uint16_t Key;
    std::uint16_t State;
};

constexpr TKeyCap kPlainCaps[] = {
    {"kcuu1", kbUp, 0},         {"kcud1", kbDown, 0},      {"kcub1", kbLeft, 0},
    {"kcuf1", kbRight, 0},      {"khome", kbHome, 0},      {"kend", kbEnd, 0},
    {"kpp", kbPgUp, 0},         {"knp", kbPgDn, 0},        {"kich1", kbIns, 0},
    {"kdch1", kbDel, 0},        {"kcbt", kbTab, kbShift},  {"kent", kbEnter, 0},
    {"kf1", kbF1, 0},           {"kf2", kbF2, 0},          {"kf3", kbF3, 0},
    {"kf4", kbF4, 0},           {"kf5", kbF5, 0},          {"kf6", kbF6, 0},
    {"kf7", kbF7, 0},           {"kf8", kbF8, 0},          {"kf9", kbF9, 0},
    {"kf10", kbF10, 0},         {"kf11", kbF11, 0},        {"kf12", kbF12, 0},
    {"kri", kbUp, kbShift},     {"kind", kbDown, kbShift}, {"kLFT", kbLeft, kbShift},
    {"kRIT", kbRight, kbShift}, {"kHOM", kbHome, kbShift}, {"kEND", kbEnd, kbShift},
    {"kNXT", kbPgDn, kbShift},  {"kPRV", kbPgUp, kbShift}, {"kDC", kbDel, kbShift},
    {"kIC", kbIns, kbShift},
};

// Extended capabilities: the name plus the xterm modifier digit (kUP5 is Ctrl+Up).
constexpr TKeyCap kModifiableCaps[] = {
    {"kUP", kbUp, 0},    {"kDN", kbDown, 0}, {"kLFT", kbLeft, 0}, {"kRIT", kbRight, 0},
    {"kHOM", kbHome, 0}, {"kEND", kbEnd, 0}, {"kNXT", kbPgDn, 0}, {"kPRV", kbPgUp, 0},
    {"kDC", kbDel, 0},   {"kIC", kbIns, 0},
};

// The digit is one more than a bit mask of 1 for Shift, 2 for Alt and 4 for Ctrl: digit 6 leaves
// 5, which is 4 + 1, so Ctrl+Shift.
std::uint16_t ModifierDigitState(int digit) {
    const int bits = digit - 1;
    std::uint16_t state = 0;
    if (bits & 1) state |= kbShift;
    if (bits & 2) state |= kbAltShift;
    if (bits & 4) state |= kbCtrlShift;
    return state;
}

void Teach(TKeyDecoder& decoder, const std::string& name, std::uint16_t key, std::uint16_t state) {
    const char* value = tigetstr(name.c_str());
    // tigetstr answers null for a capability the terminal lacks and (char*)-1 for a name that is
    // no string capability; neither points at a sequence.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
    decoder.AddSequence(value, key, state);
}

}  // namespace

void TeachTerminfoKeys(TKeyDecoder& decoder) {
    for (const TKeyCap& cap : kPlainCaps) Teach(decoder, cap.Name, cap.Key, cap.State);
    // Digits 2 to 7 give the combinations of Shift, Alt and Ctrl except all three together, which
    // would be 8.
    for (const TKeyCap& cap : kModifiableCaps)
        for (int digit = 2; digit <= 7; ++digit)
            Teach(decoder, cap.Name + std::to_string(digit), cap.Key, ModifierDigitState(digit));
}
