/*
 * Turns a desktop's state into the text of its file and back, without touching any file itself.
 * The writer puts the video mode first and then one block of lines per window; the reader gathers
 * the lines after each "window" line into one pending window, which joins the result when the next
 * "window" line or the end of the text closes it. A bad line is noted by its number and reading
 * goes on. The remaining functions make and recognise the names of unsaved books and fit a
 * rectangle into a desktop.
 */
#include "app/desktop_state.h"

#include <algorithm>
#include <array>

#include "app/key_value_text.h"

namespace {

constexpr std::string_view kUnsavedPrefix = "book-";
constexpr std::string_view kUnsavedEnding = ".qbk";
constexpr int kHighestLevel = 9;

// The order of the four numbers must stay that of ParsePlace.
std::string PlaceText(const TWindowPlace& place) {
    return std::to_string(place.X) + " " + std::to_string(place.Y) + " " +
           std::to_string(place.Width) + " " + std::to_string(place.Height);
}

// Four numbers apart by single spaces; a size of at least one cell.
std::optional<TWindowPlace> ParsePlace(std::string_view text) {
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::size_t space = text.find(' ');
        // The first three words end at a space; the fourth is all that remains, so in "3 2 40 12
        // 9" it is "12 9", which is no number.
        const std::string_view word = i + 1 < numbers.size() ? text.substr(0, space) : text;
        const std::optional<int> number = ParseKeptNumber(word, -kFarthestPlace, kFarthestPlace);
        if (!number) return std::nullopt;
        numbers[i] = *number;
        if (i + 1 < numbers.size()) {
            // Must come before the cut: npos + 1 is 0, so nothing would be removed and a lone "7"
            // would be read four times.
            if (space == std::string_view::npos) return std::nullopt;
            text.remove_prefix(space + 1);
        }
    }
    // The range above lets negative numbers through, which suits a position but not a size.
    if (numbers[2] < 1 || numbers[3] < 1) return std::nullopt;
    return TWindowPlace{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Checks the form of the name alone; whether such a kind exists is for RestoreDesktop to find out.
bool IsKindName(std::string_view name) { return IsKeptKey(name); }

bool DigitsOnly(std::string_view text) {
    if (text.empty() || text.size() > 20) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The window whose lines are still coming in. Line is that of its "window" line, and HasPlace is
// needed because Place alone cannot show that it was never set.
struct TWindowBeingRead {
    TWindowState State;
    long Line = 0;
    bool HasPlace = false;
};

// A window read whole goes to the desktop; one without a place or a book
// is bad at its "window" line.
void Finish(std::optional<TWindowBeingRead>& window, TDesktopStateRead& read) {
    // Nothing is pending before the first "window" line or after a bad one.
    if (!window) return;
    const bool hasBook = !window->State.BookFile.empty() || !window->State.Unsaved.empty() ||
                         window->State.DayOf > 0;
    // A window beyond the most a desktop keeps is reported as bad too, not dropped silently.
    if (window->HasPlace && hasBook && read.State.Windows.size() < kMostKeptWindows)
        read.State.Windows.push_back(std::move(window->State));
    else
        read.BadLines.push_back(window->Line);
    window.reset();
}

// One line inside a window; false when it is bad.
bool ReadWindowLine(const TKeyValue& entry, TWindowBeingRead& window) {
    // A bad line costs the window that one value and not its place on the desktop, unless its
    // place or book is then missing. A repeated key replaces the earlier value.
    TWindowState& state = window.State;
    if (entry.Key == "book") {
        if (entry.Value.empty() || entry.Value.front() != '/') return false;
        state.BookFile = entry.Value;
    } else if (entry.Key == "unsaved") {
        // The name is later joined to the state folder, so only the exact form UnsavedBookName
        // makes is taken; a value with a slash is refused.
        if (!IsUnsavedBookName(entry.Value)) return false;
        state.Unsaved = entry.Value;
    } else if (entry.Key == "place") {
        const std::optional<TWindowPlace> place = ParsePlace(entry.Value);
        if (!place) return false;
        state.Place = *place;
        window.HasPlace = true;
    } else if (entry.Key == "zoomed-from") {
        // Assigned before the check, so a bad value also clears an earlier good one.
        state.ZoomedFrom = ParsePlace(entry.Value);
        return state.ZoomedFrom.has_value();
    } else if (entry.Key == "day-of") {
        // Counts windows from 1, since 0 in DayOf means that this is no day window.
        const std::optional<int> of =
            ParseKeptNumber(entry.Value, 1, static_cast<int>(kMostKeptWindows));
        if (!of) return false;
        state.DayOf = *of;
    } else if (entry.Key == "kept") {
        // The writer leaves the line out for a book that is not kept, so "yes" is the one value.
        if (entry.Value != "yes") return false;
        state.Kept = true;
    } else if (entry.Key == "level") {
        const std::optional<int> level = ParseKeptNumber(entry.Value, 1, kHighestLevel);
        if (!level) return false;
        state.ShownLevel = *level;
    } else {
        return false;
    }
    return true;
}

}  // namespace

TWindowPlace ClampedInto(const TWindowPlace& place, int desktopWidth, int desktopHeight) {
    // The size is settled first because the position depends on it: x 70 with width 40 on a
    // desktop 80 wide moves to 40. The inner max calls keep each upper bound from falling below
    // the lower one, which std::clamp requires.
    const int width = std::clamp(place.Width, 1, std::max(1, desktopWidth));
    const int height = std::clamp(place.Height, 1, std::max(1, desktopHeight));
    const int x = std::clamp(place.X, 0, std::max(0, desktopWidth - width));
    const int y = std::clamp(place.Y, 0, std::max(0, desktopHeight - height));
    return {x, y, width, height};
}

// Generation 3 and index 2 give "book-3-2.qbk"; IsUnsavedBookName must accept whatever is made
// here.
std::string UnsavedBookName(unsigned long generation, std::size_t index) {
    return std::string(kUnsavedPrefix) + std::to_string(generation) + "-" + std::to_string(index) +
           std::string(kUnsavedEnding);
}

bool IsUnsavedBookName(std::string_view name) {
    if (!name.starts_with(kUnsavedPrefix) || !name.ends_with(kUnsavedEnding)) return false;
    name.remove_prefix(kUnsavedPrefix.size());
    name.remove_suffix(kUnsavedEnding.size());
    // Splits at the first dash, "3-2" into "3" and "2"; a second dash would land in the last part
    // and fail DigitsOnly.
    const std::size_t dash = name.find('-');
    return dash != std::string_view::npos && DigitsOnly(name.substr(0, dash)) &&
           DigitsOnly(name.substr(dash + 1));
}

std::string DesktopStateText(const TDesktopState& state) {
    std::string text =
        "# Quillory's desktop, written when it quits and read when it starts.\n"
        "# Delete this folder, or start with --no-restore, for an empty desktop.\n";
    // Stands before the windows because inside a window's block ReadWindowLine does not know the
    // key.
    if (state.Video) text += "video = " + std::to_string(*state.Video) + "\n";
    for (const TWindowState& window : state.Windows) {
        text += "\nwindow = " + window.Kind + "\n";
        if (!window.BookFile.empty()) text += "book = " + window.BookFile + "\n";
        if (!window.Unsaved.empty()) text += "unsaved = " + window.Unsaved + "\n";
        text += "place = " + PlaceText(window.Place) + "\n";
        if (window.ZoomedFrom) text += "zoomed-from = " + PlaceText(*window.ZoomedFrom) + "\n";
        text += "level = " + std::to_string(window.ShownLevel) + "\n";
        if (window.DayOf > 0) text += "day-of = " + std::to_string(window.DayOf) + "\n";
        if (window.Kept) text += "kept = yes\n";
    }
    return text;
}

TDesktopStateRead ParseDesktopState(std::string_view text) {
    TKeyValueText lines = ParseKeyValueText(text);
    TDesktopStateRead read;
    read.BadLines = std::move(lines.BadLines);
    std::optional<TWindowBeingRead> window;
    for (const TKeyValue& entry : lines.Entries) {
        bool good = true;
        if (entry.Key == "window") {
            // Closes the previous window even when the new line turns out bad. The lines after a
            // bad "window" line then belong to no window and are bad as well, rather than changing
            // the window before.
            Finish(window, read);
            good = IsKindName(entry.Value);
            if (good) {
                window = TWindowBeingRead{};
                window->State.Kind = entry.Value;
                window->Line = entry.Line;
            }
        } else if (window) {
            good = ReadWindowLine(entry, *window);
        } else if (entry.Key == "video") {
            read.State.Video = ParseKeptNumber(entry.Value, 0, 0xFFFF);
            good = read.State.Video.has_value();
        } else {
            good = false;
        }
        if (!good) read.BadLines.push_back(entry.Line);
    }
    // The last window has no "window" line after it to close it.
    Finish(window, read);
    // Bad lines in order, whichever way each was found.
    std::sort(read.BadLines.begin(), read.BadLines.end());
    return read;
}
