/*
 * Opens book files into windows on the desktop and writes them back. OpenBookFile makes the name
 * absolute, selects a window that already holds that file, and otherwise reads it, has
 * MakeWindowForBook build a window and hands that to the application. SaveBook goes the other way:
 * HeaderOfWindow collects the header from the live window and WriteBookFile stores it with the
 * spells. Both directions end in KeptIn, which gives the window the file name that WindowWithFile
 * later compares.
 */
#include "views/book_file_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <new>
#include <system_error>

#include "rules/tables.h"
#include "rules/wizard_kind.h"
#include "tv/program/program.h"
#include "tv/widgets/msgbox.h"
#include "views/level_buttons.h"
#include "views/print_flow.h"
#include "views/result_text.h"
#include "views/scroll_window.h"
#include "views/spell_file_input.h"
#include "views/spell_list_box.h"

// A header read as good must make a window the rules can serve.
static_assert(kBookMaxCasterLevel == kMaxCasterLevel);
static_assert(kBookMinIntelligence == kMinIntelligence);
static_assert(kBookMaxIntelligence == kMaxIntelligence);
static_assert(kBookSpecialtyCount == kSpecialtyCount);

std::unique_ptr<TSpellBookWindow> MakeWindowForBook(const TBookHeader& header,
                                                    std::unique_ptr<TSpellList> spells,
                                                    TMasterListSource masterList) {
    // The caster's values go in before the list is moved into a window, because `spells` is null
    // after the move.
    spells->CasterLevel = header.CasterLevel;
    spells->Intelligence = header.Intelligence;
    spells->Specialty = header.Specialty;
    std::unique_ptr<TSpellBookWindow> window;
    // A scroll window gets no master list and no memorised entries, so `masterList` goes unused on
    // this branch.
    if (header.Kind == TBookKind::Scroll) {
        auto scroll = std::make_unique<TScrollWindow>(std::move(spells));
        scroll->SetHeader(header.CasterLevel, header.Specialty);
        window = std::move(scroll);
    } else {
        window = std::make_unique<TSpellBookWindow>(std::move(spells), std::move(masterList));
        window->SetHeader(header.CasterLevel, header.Intelligence, header.Specialty);
        window->Memorised = header.Memorised;
    }
    // The level comes from the header, so it is clamped before use. The buttons' record counts
    // from zero: level 3 is item 2.
    const int level = std::clamp<int>(header.ShownLevel, kMinSpellLevel, kMaxSpellLevel);
    const auto item = static_cast<std::uint16_t>(level - 1);
    window->LevelButtons->SetData(&item);  // both the mark and the highlight
    window->ListBox->ShowLevel(window->Book.get(), level);
    return window;
}

TBookHeader HeaderOfWindow(const TSpellBookWindow& window) {
    TBookHeader header;
    // TScrollWindow derives from TSpellBookWindow, so the cast tells the two kinds apart; a
    // scroll's intelligence is stored as 0.
    const bool scroll = dynamic_cast<const TScrollWindow*>(&window) != nullptr;
    header.Kind = scroll ? TBookKind::Scroll : TBookKind::Book;
    header.CasterLevel = window.Book->CasterLevel;
    header.Intelligence = scroll ? std::int16_t{0} : window.Book->Intelligence;
    header.Specialty = window.Book->Specialty;
    header.ShownLevel = static_cast<std::int16_t>(window.LevelButtons->SelectedLevel());
    header.Memorised = window.Memorised;
    return header;
}

namespace {

// A name whose last part has no dot gets the book extension.
std::string WithBookExtension(const std::string& name) {
    // Just the last part of the path counts: `my.books/fire` gets the extension, `fire.txt` stays
    // as it is.
    if (std::filesystem::path(name).filename().string().find('.') != std::string::npos) return name;
    return name + kBookExtension;
}

// Both names stand for the one file (the same device and inode).
bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // Both calls must succeed, so a name without a file matches nothing, not even itself.
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

TSpellBookWindow* WindowWithFile(const std::string& fileName) {
    TSpellBookWindow* found = nullptr;
    // The callback cannot stop the walk, so `found` is tested first: the first match stays and
    // later windows cost no further stat calls.
    DeskTop->ForEach([&](TView* view) {
        auto* window = dynamic_cast<TSpellBookWindow*>(view);
        if (found == nullptr && window != nullptr && !window->FileName().empty() &&
            IsSameFile(window->FileName(), fileName))
            found = window;
    });
    return found;
}

// The file's load, or a box's words saying why it gives no book.
TBookFileLoad ReadBook(const std::string& fileName, std::string& problem) {
    const TSpellFileSource file(fileName, TSourceKinds::RegularOnly);
    if (file.IsOpen() && !file.IsReadableFile()) {
        problem = NotASpellFileText(fileName, file.Mode());
        return {};
    }
    TBookFileLoad load = ReadBookFile(file);
    problem = BookProblemText(fileName, load);
    return load;
}

}  // namespace

std::optional<std::string> ChooseBookFile(const std::string& title) {
    std::optional<std::string> name = RequestFileName(title, kBookWildcard);
    // Keeping the file is a wish for another name, not to give up.
    while (name) {
        *name = WithBookExtension(*name);
        // The extension is added before this check, so the question concerns the very name that is
        // returned. A refusal opens the dialog again with that name filled in; a cancel there ends
        // the loop with nothing.
        if (!IsExistingFile(*name) || ConfirmOverwrite(*name)) break;
        name = RequestFileName(title, *name);
    }
    return name;
}

void OpenBookFile(const std::string& name, TMasterListSource masterList) {
    // Saving goes back to this file even after a change of directory.
    std::error_code error;
    // This overload reports failure through `error` instead of a filesystem exception; the name is
    // then used as it was given.
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    const std::string fileName = error ? name : absolute.lexically_normal().string();
    if (TSpellBookWindow* open = WindowWithFile(fileName)) {
        open->Select();
        return;
    }
    std::string problem;
    TBookFileLoad load;
    try {
        load = ReadBook(fileName, problem);
    } catch (const std::bad_alloc&) {
        MessageBox(OutOfMemoryToRead(fileName), mfError | mfOKButton);
        return;
    }
    if (!problem.empty()) {
        MessageBox(problem, mfError | mfOKButton);
        return;
    }
    std::unique_ptr<TSpellBookWindow> window;
    RunOrReportOutOfMemory("open the book", [&] {
        window = MakeWindowForBook(load.Header, std::move(load.Spells), std::move(masterList));
        window->KeptIn(fileName);
    });
    if (!window) return;
    // Placing comes first, since `window` is null once it is moved into the application.
    DeskTop->PlaceNewWindow(*window);
    Application->InsertWindow(std::move(window));
}

void TSpellBookWindow::SaveBook(bool askName) {
    std::string name = fileName_;
    if (askName) {
        const std::optional<std::string> chosen = ChooseBookFile("Save Book As . . .");
        if (!chosen) return;
        name = *chosen;
    }
    // The new name is adopted after a successful write; a failed Save As leaves the window with
    // its old file.
    if (const TResult result = WriteBookFile(name, HeaderOfWindow(*this), *Book))
        KeptIn(name);
    else
        MessageBox(FailureText("Could not write the file", name, result), mfError | mfOKButton);
}
