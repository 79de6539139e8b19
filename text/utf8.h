#pragma once
// UTF-8, read and written the same way by every layer: the screen, the key
// decoder and the command line agree on what is a character. Well-formed
// means what the standard allows and nothing more: no overlong form, no
// surrogate, nothing past U+10FFFF.

#include <cstddef>
#include <string>
#include <string_view>

struct TUtf8Char {
    char32_t Cp;  // the code point; the byte itself when not valid
    int Length;   // bytes taken: the sequence's, or 1 when not valid
    bool Valid;
};

// The character at `at`, which lies inside `text`. A byte that begins no
// well-formed sequence (a stray continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF, a sequence cut short by the end of
// `text`) is taken alone and is not valid.
TUtf8Char DecodeUtf8(std::string_view text, std::size_t at);

// Bytes of the sequence a lead byte begins: 2 to 4 for 0xC2 to 0xF4, and 1
// for every other byte (ASCII, a continuation byte, one that begins nothing).
int Utf8SequenceLength(unsigned char lead);

constexpr bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The UTF-8 bytes of a code point.
std::string EncodeUtf8(char32_t cp);
