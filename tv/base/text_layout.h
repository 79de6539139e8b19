#pragma once
// Laying out the text of static texts and message boxes into lines of a
// given width (see statictext.h for the rules).

#include <string>
#include <string_view>
#include <vector>

// The character that starts a new line in the text of a static text or a
// message box.
inline constexpr char kLineBreak = '\r';

struct TTextLine {
    std::string Text;
    bool Centred = false;
};

// `fromData` (empty, or one flag per byte of `text`) marks bytes that came
// from an argument: they never break or centre a line.
std::vector<TTextLine> LayoutText(std::string_view text, int width,
                                  const std::vector<bool>& fromData = {});
