/*
 * Draws a pane with the directory and wildcard on its first row and the focused entry's name, size
 * and time on the second. The setters store copies and redraw, so the caller's strings and entries
 * need not outlive the call.
 */
#include "tv/dialogs/file_info_pane.h"

#include "tv/base/text.h"

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {}

void TFileInfoPane::SetDirectory(std::string dirAndWildcard) {
    directory_ = std::move(dirAndWildcard);
    DrawView();
}

void TFileInfoPane::SetEntry(const TDirEntry* entry) {
    // With nullptr the old entry stays stored but is no longer drawn.
    hasEntry_ = entry != nullptr;
    if (entry) entry_ = *entry;
    DrawView();
}

std::string TFileInfoPane::FormatTime(std::time_t t) {
    std::tm tm{};
    // A time of 0 means unknown and gives an empty text.
    if (t == 0 || localtime_r(&t, &tm) == nullptr) return "";
    char buf[32];
    std::size_t n = std::strftime(buf, sizeof buf, "%b %d, %Y  %H:%M", &tm);
    return std::string(buf, n);
}

// Drops whole characters from the front until the rest fits beside a one-cell ellipsis. With width
// 10, "/home/user/src/lib" keeps its last nine cells, "r/src/lib".
std::string TFileInfoPane::FitTail(const std::string& text, int width) {
    if (DisplayWidth(text) <= width) return text;
    if (width < 2) return "";
    auto isContinuation = [&](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    // A cell takes at most four bytes, so only the last 4 * width bytes matter.
    std::size_t limit = 4 * static_cast<std::size_t>(width);
    // This may land inside a UTF-8 character; the loop skips continuation bytes before it
    // measures.
    std::size_t start = text.size() > limit ? text.size() - limit : 0;
    do {
        while (start < text.size() && isContinuation(start)) ++start;
        if (DisplayWidth(std::string_view(text).substr(start)) <= width - 1) break;
        ++start;
    } while (start < text.size());
    return "\u2026" + text.substr(start);
}

void TFileInfoPane::Draw() {
    std::uint8_t color = GetColor(1) & 0xFF;
    TDrawBuffer line;
    line.MoveChar(0, U' ', color, Size.x);
    line.MoveStr(1, FitTail(directory_, Size.x - 2), color);
    WriteLine(0, 0, Size.x, 1, line);

    line.MoveChar(0, U' ', color, Size.x);
    if (hasEntry_) {
        std::string when = entry_.Name == ".." ? "" : FormatTime(entry_.ModTime);
        std::string size = entry_.IsDirectory ? "Directory" : std::to_string(entry_.Size);
        std::string right = size + "  " + when;
        // Right-aligned with one blank cell after it: 25 characters in 60 cells start at column
        // 34. The minimum of 1 keeps rightX - 1 inside the line.
        int rightX = std::max(1, Size.x - 1 - static_cast<int>(right.size()));
        line.MoveStr(1, entry_.Name, color);
        // Wipes the end of a long name, leaving a blank before the size.
        line.MoveChar(rightX - 1, U' ', color, Size.x - rightX + 1);
        line.MoveStr(rightX, right, color);
    }
    WriteLine(0, 1, Size.x, 1, line);
    for (int y = 2; y < Size.y; ++y) {
        line.MoveChar(0, U' ', color, Size.x);
        WriteLine(0, y, Size.x, 1, line);
    }
}

// All panes share this one palette, so a change through the reference affects each of them.
TPalette& TFileInfoPane::GetPalette() {
    // The dialog's "information pane" entry.
    static TPalette palette(std::string(1, '\x1E'));
    return palette;
}
