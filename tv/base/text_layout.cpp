/*
 * Splits a text into paragraphs at its line breaks and wraps each one at spaces to a width counted
 * in cells. LayoutText finds the breaks and the centring byte, and WrapParagraph turns a paragraph
 * into units of one display character each and chooses cuts between them. Units hold both byte
 * offsets and cell widths, so fitting is done in cells while Join copies the original bytes.
 */
#include "tv/base/text_layout.h"

#include "tv/base/text.h"

namespace {

constexpr char kLineFeed = 10;
constexpr char kCentre = 3;

// One display character: its bytes in the text and the cells it takes.
struct Unit {
    std::size_t Begin;
    std::size_t End;
    int Width;
    bool Space;
};

// The longest byte run from `pos` that shows as a single character, so that
// cutting between units never splits a UTF-8 sequence.
std::size_t UnitLength(std::string_view text, std::size_t pos) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) return 1;
    std::size_t best = 1;
    for (std::size_t len = 2; len <= 4 && pos + len <= text.size(); ++len) {
        std::vector<char32_t> chars = DisplayChars(text.substr(pos, len));
        // A wide character comes back as its code point plus a 0, so zeros are not counted. A
        // three-byte sequence shows as separate glyphs at len 2 and as one character at len 3, so
        // a failed length must not end the loop.
        int shown = 0;
        for (char32_t c : chars) shown += c != 0;
        if (shown == 1) best = len;
    }
    return best;
}

std::vector<Unit> SplitUnits(std::string_view text) {
    std::vector<Unit> units;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t len = UnitLength(text, pos);
        std::string_view piece = text.substr(pos, len);
        units.push_back({pos, pos + len, DisplayWidth(piece), piece == " "});
        pos += len;
    }
    return units;
}

std::string Join(std::string_view text, const std::vector<Unit>& units, std::size_t from,
                 std::size_t to) {
    if (from >= to) return {};
    return std::string(text.substr(units[from].Begin, units[to - 1].End - units[from].Begin));
}

// Wraps one paragraph (no line breaks in it) at spaces.
void WrapParagraph(std::string_view text, int width, bool centred, std::vector<TTextLine>& lines) {
    std::vector<Unit> units = SplitUnits(text);
    const std::size_t n = units.size();
    if (n == 0) {
        lines.push_back({std::string(), centred});
        return;
    }
    std::size_t start = 0;
    while (start < n) {
        std::size_t end = start;
        std::size_t lastBreak = 0;  // 0: no space after a word yet
        int used = 0;
        while (end < n && used + units[end].Width <= width) {
            used += units[end].Width;
            ++end;
            if (end < n && units[end].Space && !units[end - 1].Space) lastBreak = end;
        }
        std::size_t cut = end;
        // With width 9, "one two three" stops inside "three" and is cut back to the space after
        // "two". If the next unit is a space, the words already end here and no step back is
        // needed.
        if (end < n && !units[end].Space && lastBreak > start) cut = lastBreak;
        if (cut == start) cut = start + 1;  // a character wider than the line
        std::size_t trimmed = cut;
        while (trimmed > start && units[trimmed - 1].Space) --trimmed;
        lines.push_back({Join(text, units, start, trimmed), centred});
        // Spaces at a wrap are dropped on both sides, but those that open a paragraph stay,
        // because this skip runs only after a line.
        start = cut;
        while (start < n && units[start].Space) ++start;
    }
}

}  // namespace

std::vector<TTextLine> LayoutText(std::string_view text, int width,
                                  const std::vector<bool>& fromData) {
    std::vector<TTextLine> lines;
    if (width < 1) width = 1;
    // Bytes past the end of `fromData` count as not data, so an empty vector lets every break and
    // centring byte work.
    auto isData = [&](std::size_t i) { return i < fromData.size() && fromData[i]; };
    std::size_t pos = 0;
    while (true) {
        bool centred = false;
        if (pos < text.size() && text[pos] == kCentre && !isData(pos)) {
            centred = true;
            ++pos;
        }
        std::size_t end = pos;
        while (end < text.size() &&
               !((text[end] == kLineBreak || text[end] == kLineFeed) && !isData(end)))
            ++end;
        WrapParagraph(text.substr(pos, end - pos), width, centred, lines);
        if (end >= text.size()) break;
        // CR LF counts as one break. A break at the very end adds no line: "a\r" gives one line,
        // "a\r\rb" gives three.
        pos = end + 1;
        if (text[end] == kLineBreak && pos < text.size() && text[pos] == kLineFeed && !isData(pos))
            ++pos;
        if (pos >= text.size()) break;
    }
    return lines;
}
