// Alt+letter key codes: the scan code of the letter's key, no character.

#include "tv/base/keys.h"

#include <cctype>
#include <cstring>

namespace {
// Letters in scan-code order of the keyboard rows; '.' marks codes that
// belong to other keys.
constexpr char kScanLetters[] = "QWERTYUIOP....ASDFGHJKL.....ZXCVBNM";
constexpr std::uint16_t kFirstScan = 0x10;
}  // namespace

std::uint16_t GetAltCode(char c) {
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (up < 'A' || up > 'Z') return 0;
    const char* p = std::strchr(kScanLetters, up);
    if (p == nullptr) return 0;
    return static_cast<std::uint16_t>((kFirstScan + (p - kScanLetters)) << 8);
}

char GetAltChar(std::uint16_t keyCode) {
    if ((keyCode & 0xFF) != 0) return 0;
    int index = (keyCode >> 8) - kFirstScan;
    if (index < 0 || index >= static_cast<int>(sizeof(kScanLetters) - 1)) return 0;
    char c = kScanLetters[index];
    return c == '.' ? 0 : c;
}
