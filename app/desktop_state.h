// The desktop as it is kept between runs: the windows front to back, each
// with its kind, its book's file, its place, zoom and shown level, and the
// video mode. Text of "key = value" lines:
//
//   video = 3
//   window = book            a window starts; the lines after it are its own
//   book = /home/me/a.qbk    the file the user saved it to, if any
//   unsaved = book-7-1.qbk   its book as it stood, written in the state folder
//   place = 1 1 69 18        x y width height
//   zoomed-from = 2 3 69 18  the place before the zoom, if zoomed
//   level = 3                the level shown
//   day-of = 2               a day window: its book's window, counted from 1
//                            down this file (such a window has no book line)
//   kept = yes               an unsaved book exported or printed as it stands
//
// The reader takes the file as untrusted: a bad line is left out, a window
// without a place or a book is dropped (its "window" line counted bad), a
// book path must be absolute and an unsaved book a plain name of the
// state's own pattern, so that nothing outside the state folder but a
// book the user saved is ever named.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TWindowPlace {
    int X = 0, Y = 0, Width = 0, Height = 0;

    friend bool operator==(const TWindowPlace&, const TWindowPlace&) = default;
};

struct TWindowState {
    std::string Kind;      // a name from the table of window kinds
    std::string BookFile;  // the book file the user saved it to; may be empty
    std::string Unsaved;   // its book in the state folder; empty when BookFile holds it as it is
    TWindowPlace Place;
    std::optional<TWindowPlace> ZoomedFrom;
    int ShownLevel = 1;
    int DayOf = 0;  // a day window: the place in Windows of its book's window, from 1
    // Exported or printed since its last change, though not in BookFile:
    // closing it asks nothing.
    bool Kept = false;

    friend bool operator==(const TWindowState&, const TWindowState&) = default;
};

struct TDesktopState {
    std::optional<int> Video;
    std::vector<TWindowState> Windows;  // the front one first

    friend bool operator==(const TDesktopState&, const TDesktopState&) = default;
};

struct TDesktopStateRead {
    TDesktopState State;
    std::vector<long> BadLines;
};

inline constexpr std::size_t kMostKeptWindows = 100;
// Far beyond any terminal, small enough that no sum of them overflows.
inline constexpr int kFarthestPlace = 10000;

// The place moved, and shrunk when it must, so that the whole window lies
// on a desktop of that size.
TWindowPlace ClampedInto(const TWindowPlace& place, int desktopWidth, int desktopHeight);

std::string DesktopStateText(const TDesktopState& state);
TDesktopStateRead ParseDesktopState(std::string_view text);

// The name of an unsaved book in the state folder: "book-<generation>-<n>.qbk".
// Each writing of the desktop takes a new generation, so that the old
// desktop's books stay whole until the new desktop names its own.
std::string UnsavedBookName(unsigned long generation, std::size_t index);
bool IsUnsavedBookName(std::string_view name);
