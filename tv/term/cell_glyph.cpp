#include "tv/term/cell_glyph.h"

#include <string_view>

char32_t SafeCodePoint(char32_t ch) {
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return U'?';
    if ((ch >= 0xD800 && ch < 0xE000) || ch > 0x10FFFF) return U'?';
    return ch;
}

namespace {

struct TAcsGroup {
    char Letter;
    std::u32string_view Chars;
};

// Single, heavy, double, rounded and dashed box lines all fold into the one
// line set a VT100 has.
constexpr TAcsGroup kAcsGroups[] = {
    {'q', U"─━═┄┅┈┉╌╍╴╶╸╺"},
    {'x', U"│┃║┆┇┊┋╎╏╵╷╹╻"},
    {'l', U"┌┍┎┏╒╓╔╭"},
    {'k', U"┐┑┒┓╕╖╗╮"},
    {'m', U"└┕┖┗╘╙╚╰"},
    {'j', U"┘┙┚┛╛╜╝╯"},
    {'t', U"├┝┞┟┠┡┢┣╞╟╠"},
    {'u', U"┤┥┦┧┨┩┪┫╡╢╣"},
    {'w', U"┬┭┮┯┰┱┲┳╤╥╦"},
    {'v', U"┴┵┶┷┸┹┺┻╧╨╩"},
    {'n', U"┼┽┾┿╀╁╂╃╄╅╆╇╈╉╊╋╪╫╬"},
    {'0', U"█▄▀▌▐■▮"},
    {'a', U"░▒▓"},
    {'`', U"◆♦"},
    {'f', U"°"},
    {'g', U"±"},
    {'~', U"·•∙"},
    {'y', U"≤"},
    {'z', U"≥"},
    {'{', U"π"},
    {'|', U"≠"},
    {'}', U"£"},
    {'-', U"↑▲"},
    {'.', U"↓▼"},
    {',', U"←◄"},
    {'+', U"→►"},
};

}  // namespace

char AcsLetter(char32_t ch) {
    for (const TAcsGroup& group : kAcsGroups)
        if (group.Chars.find(ch) != std::u32string_view::npos) return group.Letter;
    return 0;
}

TGlyph GlyphFor(char32_t ch, bool direct, std::string_view acsLetters) {
    ch = SafeCodePoint(ch);
    TGlyph glyph;
    if (ch < 0x80 || direct) {
        glyph.Ch = ch;
        return glyph;
    }
    const char letter = AcsLetter(ch);
    if (letter == 0) {
        glyph.Ch = U'?';
        return glyph;
    }
    glyph.Kind = TGlyph::TKind::Acs;
    glyph.AcsLetter = letter;
    if (letter == '0' && acsLetters.find('0') == std::string_view::npos) {
        // Half blocks draw shadows: the checkerboard keeps them visible.
        // Whole blocks (scroll thumb, close icon) stand on checkerboards
        // already, so a blank shows them best.
        const bool half = ch == U'▄' || ch == U'▀' || ch == U'▌' || ch == U'▐';
        if (half && acsLetters.find('a') != std::string_view::npos) {
            glyph.AcsLetter = 'a';
        } else {
            glyph.Kind = TGlyph::TKind::Char;
            glyph.AcsLetter = 0;
            glyph.Ch = U' ';
        }
    }
    return glyph;
}

TGlyph GlyphFor(char32_t ch, bool direct) { return GlyphFor(ch, direct, "0a"); }
