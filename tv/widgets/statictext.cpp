/*
 * Wraps a text to the view and paints it row by row. Draw and GetText both get the text from the
 * virtual FormatText, so a derived class changes what is shown by overriding that alone.
 */
#include "tv/widgets/statictext.h"

#include <algorithm>

#include "tv/base/text.h"
#include "tv/base/text_layout.h"

TStaticText::TStaticText(const TRect& bounds, std::string text)
    : TView(bounds), Text(std::move(text)) {}

void TStaticText::FormatText(std::string& text, std::vector<bool>& fromData) {
    text = Text;
    // Left empty because no byte of a plain text comes from an argument.
    fromData.clear();
}

std::string TStaticText::GetText() {
    std::string text;
    std::vector<bool> fromData;
    FormatText(text, fromData);
    return text;
}

void TStaticText::Draw() {
    std::string text;
    std::vector<bool> fromData;
    FormatText(text, fromData);
    std::vector<TTextLine> lines = LayoutText(text, Size.x, fromData);
    const std::uint8_t color = static_cast<std::uint8_t>(GetColor(1) & 0xFF);
    TDrawBuffer buf;
    for (int y = 0; y < Size.y; ++y) {
        buf.MoveChar(0, U' ', color, Size.x);
        // Rows below the text are still written as blanks, and lines beyond Size.y are dropped.
        if (y < static_cast<int>(lines.size())) {
            const TTextLine& line = lines[static_cast<std::size_t>(y)];
            int x = line.Centred ? std::max(0, (Size.x - DisplayWidth(line.Text)) / 2) : 0;
            buf.MoveStr(x, line.Text, color);
        }
        WriteLine(0, y, Size.x, 1, buf);
    }
}

TPalette& TStaticText::GetPalette() {
    static TPalette palette(std::string("\x06", 1));
    return palette;
}
