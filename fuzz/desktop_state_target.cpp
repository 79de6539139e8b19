/*
 * Feeds arbitrary bytes to the desktop-state parser and aborts through Require when the result
 * breaks a rule. The parsed state is checked first as a whole, then window by window, both for its
 * fields and for how its place clamps onto desktops of several shapes. Last, the state goes
 * through the writer and the parser again, which must give back an equal state and identical text.
 */
#include <string>
#include <string_view>

#include "app/desktop_state.h"
#include "app/key_value_text.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"

namespace {

// Counts CR, LF and CR LF as one line end each, plus a last line that has no end. "a\r\nb" gives
// 2, "a\n" gives 1 and empty text gives 0, so with empty input even one reported bad line fails
// the bound check.
long LineCount(std::string_view text) {
    long lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n' || i + 1 == text.size()) ++lines;
    }
    return lines;
}

bool InRange(int value, int least, int most) { return value >= least && value <= most; }

bool PlaceInBounds(const TWindowPlace& place) {
    return InRange(place.X, -kFarthestPlace, kFarthestPlace) &&
           InRange(place.Y, -kFarthestPlace, kFarthestPlace) &&
           InRange(place.Width, 1, kFarthestPlace) && InRange(place.Height, 1, kFarthestPlace);
}

// Only a book the user saved (an absolute path) or a book of the state's own.
void CheckWindow(const TWindowState& window) {
    Require(IsKeptKey(window.Kind), "a window kind the file could not name");
    Require(!window.BookFile.empty() || !window.Unsaved.empty(), "a window without its book");
    Require(
        window.BookFile.empty() || (window.BookFile.front() == '/' && IsKeptValue(window.BookFile)),
        "a book file that is no absolute path");
    Require(window.Unsaved.empty() || IsUnsavedBookName(window.Unsaved),
            "an unsaved book outside the state's own names");
    Require(PlaceInBounds(window.Place), "a place out of bounds");
    Require(!window.ZoomedFrom || PlaceInBounds(*window.ZoomedFrom), "a zoom out of bounds");
    Require(InRange(window.ShownLevel, 1, 9), "a shown level out of range");
}

// Whatever was read, on desktops from one cell to larger than any terminal.
void CheckClamped(const TWindowPlace& place) {
    constexpr int kDesktops[][2] = {{1, 1}, {80, 23}, {20, 200}, {kFarthestPlace, 3}};
    for (const auto& desktop : kDesktops) {
        const TWindowPlace in = ClampedInto(place, desktop[0], desktop[1]);
        // The far edges count too: an X of 70 with a Width of 20 sums to 90 and fails on the
        // desktop of 80.
        Require(in.X >= 0 && in.Y >= 0 && in.Width >= 1 && in.Height >= 1 &&
                    in.X + in.Width <= desktop[0] && in.Y + in.Height <= desktop[1],
                "a clamped window off the desktop");
    }
}

}  // namespace

void FuzzDesktopState(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TDesktopStateRead read = ParseDesktopState(text);
    Require(read.State.Windows.size() <= kMostKeptWindows, "more windows than the most");
    Require(!read.State.Video || InRange(*read.State.Video, 0, 0xFFFF), "a video mode too large");
    const long lines = LineCount(text);
    for (std::size_t i = 0; i < read.BadLines.size(); ++i) {
        Require(read.BadLines[i] >= 1 && read.BadLines[i] <= lines, "a bad line past the file");
        // Strictly rising numbers also mean that no line is reported twice.
        Require(i == 0 || read.BadLines[i - 1] < read.BadLines[i], "bad lines out of order");
    }
    for (const TWindowState& window : read.State.Windows) {
        CheckWindow(window);
        CheckClamped(window.Place);
    }

    // What was read, written and read again, is read whole and the same.
    const std::string written = DesktopStateText(read.State);
    const TDesktopStateRead again = ParseDesktopState(written);
    Require(again.BadLines.empty(), "a written desktop has bad lines");
    Require(again.State == read.State, "a written desktop reads back otherwise");
    // Equal states could still differ in something operator== leaves out; comparing the two texts
    // catches that wherever the writer shows it.
    Require(DesktopStateText(again.State) == written, "a desktop written twice differs");
}
