#pragma once
// What the terminal shows for the code point of a cell. The framework hands
// over safe code points already; this is the last line of defence and the
// fallback for terminals whose locale cannot show a character.

#include <string_view>

struct TGlyph {
    enum class TKind { Char, Acs };
    TKind Kind = TKind::Char;
    char32_t Ch = U' ';  // TKind::Char: the character to send
    char AcsLetter = 0;  // TKind::Acs: the VT100 line-drawing letter ('q' draws a horizontal line)
};

// C0 and C1 controls, DEL, surrogates and code points past Unicode become '?':
// nothing that reaches the terminal can act as a control.
char32_t SafeCodePoint(char32_t ch);

// The VT100 alternate-character letter that draws `ch` (box drawing, blocks,
// arrows and a few symbols); 0 when there is none.
char AcsLetter(char32_t ch);

// `direct` tells whether the terminal's locale can show `ch` as it is.
// `acsLetters` are the line-drawing letters the terminal has (its acsc);
// where the block is missing, a half block becomes the checkerboard (or a
// blank) and a whole block a blank, never curses' '#' stand-in.
TGlyph GlyphFor(char32_t ch, bool direct, std::string_view acsLetters);
// As above on a terminal with every letter.
TGlyph GlyphFor(char32_t ch, bool direct);
