#pragma once
// Key codes: the scan code in the high byte and the character in the low
// byte, as the program's key bindings expect (kbF4 is 0x3E00, kbAltX 0x2D00).

#include <cstdint>

// Modifier bits of KeyDown.ControlKeyState and Mouse.ControlKeyState.
constexpr std::uint16_t kbRightShift = 0x0001;
constexpr std::uint16_t kbLeftShift = 0x0002;
constexpr std::uint16_t kbShift = kbLeftShift | kbRightShift;
constexpr std::uint16_t kbCtrlShift = 0x0004;
constexpr std::uint16_t kbAltShift = 0x0008;

constexpr std::uint16_t kbNoKey = 0x0000;
constexpr std::uint16_t kbEsc = 0x011B;
constexpr std::uint16_t kbBack = 0x0E08;
constexpr std::uint16_t kbTab = 0x0F09;
constexpr std::uint16_t kbShiftTab = 0x0F00;
constexpr std::uint16_t kbEnter = 0x1C0D;
constexpr std::uint16_t kbSpace = 0x3920;

constexpr std::uint16_t kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00;
constexpr std::uint16_t kbF5 = 0x3F00, kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200;
constexpr std::uint16_t kbF9 = 0x4300, kbF10 = 0x4400, kbF11 = 0x8500, kbF12 = 0x8600;
constexpr std::uint16_t kbShiftF1 = 0x5400, kbCtrlF1 = 0x5E00, kbAltF1 = 0x6800;

constexpr std::uint16_t kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900;
constexpr std::uint16_t kbLeft = 0x4B00, kbRight = 0x4D00;
constexpr std::uint16_t kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100;
constexpr std::uint16_t kbIns = 0x5200, kbDel = 0x5300;
constexpr std::uint16_t kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400;
constexpr std::uint16_t kbCtrlEnd = 0x7500, kbCtrlPgDn = 0x7600, kbCtrlHome = 0x7700;
constexpr std::uint16_t kbCtrlPgUp = 0x8400;
constexpr std::uint16_t kbShiftIns = 0x0500, kbShiftDel = 0x0700;
constexpr std::uint16_t kbCtrlIns = 0x0400, kbCtrlDel = 0x0600;
constexpr std::uint16_t kbCtrlBack = 0x0E7F, kbCtrlEnter = 0x1C0A, kbAltBack = 0x0E00;

// Ctrl+letter: the control character itself, no scan code.
constexpr std::uint16_t kbCtrlA = 0x0001;  // ... kbCtrlA + 25 is Ctrl+Z
constexpr std::uint16_t CtrlKey(char letter) {
    return static_cast<std::uint16_t>(letter - 'A' + 1);
}

constexpr std::uint16_t kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300;
constexpr std::uint16_t kbAltT = 0x1400, kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700;
constexpr std::uint16_t kbAltO = 0x1800, kbAltP = 0x1900, kbAltA = 0x1E00, kbAltS = 0x1F00;
constexpr std::uint16_t kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300;
constexpr std::uint16_t kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00;
constexpr std::uint16_t kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000;
constexpr std::uint16_t kbAltN = 0x3100, kbAltM = 0x3200;
constexpr std::uint16_t kbAlt1 = 0x7800;  // kbAlt1 + 0x0100 is Alt+2, ..., Alt+0 is 0x8100
constexpr std::uint16_t kbAlt0 = 0x8100;
constexpr std::uint16_t kbAltSpace = 0x0200;

// Alt+letter key code for a letter (either case); 0 for anything else.
std::uint16_t GetAltCode(char c);
// The letter of an Alt+letter key code (upper case); 0 for anything else.
char GetAltChar(std::uint16_t keyCode);

// Mouse buttons (Mouse.Buttons) and wheel directions (Mouse.Wheel).
constexpr std::uint8_t mbLeftButton = 0x01;
constexpr std::uint8_t mbRightButton = 0x02;
constexpr std::uint8_t mbMiddleButton = 0x04;
constexpr std::uint8_t mwUp = 0x01;
constexpr std::uint8_t mwDown = 0x02;
