#include "app/desktop_keeper.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/desktop_state.h"
#include "app/kept_folders.h"
#include "app/key_value_text.h"
#include "app/window_kinds.h"
#include "tv/program/program.h"
#include "views/book_file_window.h"
#include "views/day_window.h"

namespace {

// Far more than any desktop's file; a larger one is not read at all.
constexpr std::size_t kLargestDesktopFile = 1 << 20;

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// The unsaved books of the folder, by name.
std::vector<std::string> UnsavedBooksIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir))
        if (IsUnsavedBookName(entry->d_name)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

// A generation no book of the folder has yet.
unsigned long NextGeneration(const std::vector<std::string>& names) {
    unsigned long highest = 0;
    for (const std::string& name : names) {
        const std::size_t dash = name.find('-', 5);
        highest = std::max(highest, std::stoul(name.substr(5, dash - 5)));
    }
    return highest + 1;
}

TWindowPlace PlaceOf(const TRect& r) { return {r.a.x, r.a.y, r.Width(), r.Height()}; }

struct TKeptWindow {
    TWindow* Window;
    const TWindowKind* Kind;
    TSpellBookWindow* Book;  // the window's book, or the book a day window shows
};

// The desktop's windows that are kept, the front one first, as many as a
// desktop file holds; a day window only with its book's window.
std::vector<TKeptWindow> KeptWindows() {
    std::vector<TKeptWindow> windows;
    for (int i = DeskTop->SubviewCount() - 1; i >= 0; --i) {
        auto* window = dynamic_cast<TWindow*>(DeskTop->SubviewAt(i));
        TSpellBookWindow* book = nullptr;
        const TWindowKind* kind = window != nullptr ? KindOfWindow(*window, book) : nullptr;
        if (kind != nullptr) windows.push_back({window, kind, book});
    }
    if (windows.size() > kMostKeptWindows) windows.resize(kMostKeptWindows);
    const auto lostBook = [&](const TKeptWindow& day) {
        return day.Kind->DayOfBook &&
               std::none_of(windows.begin(), windows.end(), [&](const TKeptWindow& other) {
                   return !other.Kind->DayOfBook && other.Book == day.Book;
               });
    };
    std::erase_if(windows, lostBook);
    return windows;
}

bool IsZoomed(const TWindow& window, TPoint desktop) {
    return (window.Flags & wfZoom) != 0 && window.Size == desktop &&
           window.ZoomRect != window.GetBounds();
}

// A rectangle of the place's size where it can be wholly seen on a
// desktop of that size (no larger than it).
TRect ClampedInto(const TWindowPlace& place, TPoint size, TPoint desktop) {
    const TWindowPlace clamped =
        ::ClampedInto({place.X, place.Y, size.x, size.y}, desktop.x, desktop.y);
    return TRect(clamped.X, clamped.Y, clamped.X + clamped.Width, clamped.Y + clamped.Height);
}

}  // namespace

TKeptPlaces TKeptPlaces::OfUser(bool restore) {
    return TKeptPlaces{::StateFolder(), ::ConfigFolder(), restore};
}

std::string DesktopFilePath(const std::string& stateFolder) {
    return InFolder(stateFolder, "desktop");
}

std::string SettingsFilePath(const std::string& configFolder) {
    return InFolder(configFolder, "quillory.conf");
}

TResult SaveDesktop(TProgram& program, const std::string& stateFolder) {
    if (TResult made = MakeKeptFolder(stateFolder); !made) return made;
    const std::vector<std::string> oldBooks = UnsavedBooksIn(stateFolder);
    const unsigned long generation = NextGeneration(oldBooks);
    TDesktopState state;
    state.Video = program.ScreenMode;
    const std::vector<TKeptWindow> windows = KeptWindows();
    std::map<const TSpellBookWindow*, int> placeOfBook;  // from 1, as day-of counts
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (!windows[i].Kind->DayOfBook) placeOfBook[windows[i].Book] = static_cast<int>(i) + 1;
    for (const auto& [window, kind, book] : windows) {
        TWindowState kept;
        kept.Kind = kind->Name;
        kept.Place = PlaceOf(window->GetBounds());
        if (kind->DayOfBook) {
            kept.DayOf = placeOfBook[book];
            kept.ShownLevel = static_cast<TDayWindow*>(window)->Level();
            state.Windows.push_back(std::move(kept));
            continue;
        }
        const TBookHeader header = HeaderOfWindow(*book);
        kept.ShownLevel = header.ShownLevel;
        // A name the state file could not hold is dropped: the book itself is kept.
        if (IsKeptValue(book->FileName()) && !book->FileName().empty() &&
            book->FileName().front() == '/')
            kept.BookFile = book->FileName();
        // A book exported or printed since its last change is kept, but
        // not in its file: it is written here all the same.
        if (kept.BookFile.empty() || !book->StandsAsInFile()) {
            kept.Unsaved = UnsavedBookName(generation, state.Windows.size() + 1);
            kept.Kept = book->IsKept();
            const TResult written =
                WriteBookFile(InFolder(stateFolder, kept.Unsaved), header, *book->Book);
            if (!written) return written;
        }
        if (IsZoomed(*window, DeskTop->Size)) kept.ZoomedFrom = PlaceOf(window->ZoomRect);
        state.Windows.push_back(std::move(kept));
    }
    if (TResult written = WriteKeptFile(DesktopFilePath(stateFolder), DesktopStateText(state));
        !written)
        return written;
    // Only now may the old desktop's books go.
    std::set<std::string> named;
    for (const TWindowState& window : state.Windows) named.insert(window.Unsaved);
    for (const std::string& name : oldBooks)
        if (named.count(name) == 0) unlink(InFolder(stateFolder, name).c_str());
    return {};
}

namespace {

// Why a kept window cannot come back, or empty when Load holds its book.
std::string LoadKeptBook(const TWindowState& kept, const TWindowKind& kind,
                         const std::string& stateFolder, TBookFileLoad& load) {
    const std::string path =
        kept.Unsaved.empty() ? kept.BookFile : InFolder(stateFolder, kept.Unsaved);
    // Not a regular file: never opened, so that a pipe or device is not read.
    if (!IsRegularFile(path)) return path + " is gone";
    load = ReadBookFile(path);
    if (!load.IsBook() || load.Header.Kind != kind.BookKind) return path + " is damaged";
    return {};
}

// The file a brought-back window may keep its book in: only a book file
// the user saved, so that Save never writes over anything else.
bool IsSavedBook(const std::string& path) {
    if (path.empty() || !IsRegularFile(path)) return false;
    return ReadBookFile(path).IsBook();
}

void PlaceWindow(TWindow& window, const TWindowState& kept, TPoint desktop) {
    const TPoint size =
        (window.Flags & wfGrow) != 0 ? TPoint(kept.Place.Width, kept.Place.Height) : window.Size;
    window.Locate(ClampedInto(kept.Place, size, desktop));
    if (kept.ZoomedFrom && (window.Flags & wfZoom) != 0) {
        const TPoint before = (window.Flags & wfGrow) != 0
                                  ? TPoint(kept.ZoomedFrom->Width, kept.ZoomedFrom->Height)
                                  : window.Size;
        window.ZoomRect = ClampedInto(*kept.ZoomedFrom, before, desktop);
        window.Locate(TRect(TPoint(0, 0), desktop));
    }
}

}  // namespace

TDesktopRestore RestoreDesktop(TProgram& program, const std::string& stateFolder,
                               const TMasterListSource& masterList) {
    TDesktopRestore restore;
    const TKeptFileRead file = ReadKeptFile(DesktopFilePath(stateFolder), kLargestDesktopFile);
    if (!file.Result) {
        restore.Problem = file.Result.Path + ": " + file.Result.Error.message();
        return restore;
    }
    if (!file.Exists) return restore;
    const TDesktopStateRead read = ParseDesktopState(file.Text);
    // Only the height a mode chooses comes back; the colours follow the terminal.
    if (read.State.Video) {
        const auto mode = static_cast<std::uint16_t>((program.ScreenMode & ~smFont8x8) |
                                                     (*read.State.Video & smFont8x8));
        if (mode != program.ScreenMode) program.SetScreenMode(mode);
    }
    // Every window is made first, by its place in the file, so that a day
    // window finds its book's window wherever that stood; then all go in
    // from the rearmost, each in its place among the others.
    const std::vector<TWindowState>& windows = read.State.Windows;
    std::vector<std::unique_ptr<TWindow>> made(windows.size());
    std::vector<TSpellBookWindow*> books(windows.size(), nullptr);
    for (std::size_t index = windows.size(); index-- > 0;) {
        const TWindowState* kept = &windows[index];
        const TWindowKind* kind = FindWindowKind(kept->Kind);
        if (kind != nullptr && kind->DayOfBook) continue;
        TBookFileLoad load;
        std::string why = kind == nullptr ? "a window of unknown kind" : "";
        if (why.empty()) why = LoadKeptBook(*kept, *kind, stateFolder, load);
        if (!why.empty()) {
            restore.LeftOut.push_back(std::move(why));
            continue;
        }
        load.Header.ShownLevel = static_cast<std::int16_t>(kept->ShownLevel);
        std::unique_ptr<TSpellBookWindow> window =
            MakeWindowForBook(load.Header, std::move(load.Spells), masterList);
        if (kept->Unsaved.empty())
            window->KeptIn(kept->BookFile);
        else if (IsSavedBook(kept->BookFile))
            window->ChangedSince(kept->BookFile);
        if (!kept->Unsaved.empty()) window->SetKept(kept->Kept);
        PlaceWindow(*window, *kept, DeskTop->Size);
        books[index] = window.get();
        made[index] = std::move(window);
    }
    for (std::size_t index = 0; index < windows.size(); ++index) {
        const TWindowState& kept = windows[index];
        const TWindowKind* kind = FindWindowKind(kept.Kind);
        if (kind == nullptr || !kind->DayOfBook) continue;
        const auto of = static_cast<std::size_t>(kept.DayOf);
        TSpellBookWindow* book = of >= 1 && of <= books.size() ? books[of - 1] : nullptr;
        // Its book left out, or a book without a day: the day goes with it.
        if (book == nullptr || !book->HasDay() || book->DayWindow != nullptr) continue;
        auto day = std::make_unique<TDayWindow>(*book);
        day->SelectLevel(kept.ShownLevel);
        PlaceWindow(*day, kept, DeskTop->Size);
        made[index] = std::move(day);
    }
    for (std::size_t index = made.size(); index-- > 0;)
        if (made[index]) program.InsertWindow(std::move(made[index]));
    return restore;
}
