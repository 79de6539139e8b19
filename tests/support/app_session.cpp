/*
 * Runs the spell application for a test in a temporary working directory, on an in-memory terminal
 * that plays scripted keys. The constructor prepares directory, environment and terminal; Start
 * builds the application and hands it the terminal; Run drives it until it returns or the script
 * ends. File names given to the helpers are resolved through Path.
 */
#include "tests/support/app_session.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/files.h"
#include "tv/core/group.h"
#include "tv/core/window.h"
#include "views/spell_book_window.h"

namespace fs = std::filesystem;

TAppSession::TAppSession(TPoint screen)
    : dir_(std::make_unique<TTempDir>("quillory-app")),
      cwd_(std::make_unique<TWorkingDir>(dir_->Path())),
      pending_(std::make_unique<TMemoryTerminal>(screen)),
      term_(pending_.get()) {
    // The user's own data folder stays out of the test: the master list is
    // looked for there when the working directory has none.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME")) oldDataHome_ = dataHome;
    // The variable belongs to the whole process, so the destructor puts the old value back, or
    // removes it if there was none.
    setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
}

// The application first, then the working directory, then the directory.
TAppSession::~TAppSession() {
    app_.reset();
    if (oldDataHome_)
        setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

void TAppSession::WriteSpellFile(const std::string& name,
                                 const std::vector<TSpellLine>& spells) const {
    std::ostringstream out;
    for (const TSpellLine& s : spells) {
        out << s.Level << ",\"" << s.Name << "\",\"" << s.BookCode << "\"," << s.Page << ",\""
            << s.Common << "\",\"" << s.School << "\"\r\n";
    }
    WriteFile(name, out.str());
}

void TAppSession::WriteFile(const std::string& name, const std::string& bytes) const {
    ::WriteFile(Path(name), bytes);
}

std::string TAppSession::ReadFile(const std::string& name) const { return ::ReadFile(Path(name)); }

bool TAppSession::Exists(const std::string& name) const { return fs::exists(Path(name)); }

void TAppSession::Quit() {
    // Whether the program will ask is known only once everything before has run.
    term_->Then([this] {
        const bool asks = AnyBookUnkept();
        term_->Key(kbAltX);
        // Answers the question about unkept spells; without one, the key would have nothing to
        // answer.
        if (asks) term_->Type("y");
    });
}

bool AnyBookUnkept() {
    if (DeskTop == nullptr) return false;
    return DeskTop->FirstThat([](TView* view) {
        auto* window = dynamic_cast<TSpellBookWindow*>(view);
        return window != nullptr && window->HoldsUnkeptSpells();
    }) != nullptr;
}

void TAppSession::Start(const std::optional<std::string>& masterFile, TKeptPlaces places) {
    // The terminal can be moved into an application only once, so a later call does nothing; term_
    // still points to it for scripting.
    if (app_) return;
    app_ = std::make_unique<TSpellApp>(std::move(pending_), masterFile, std::move(places));
}

bool TAppSession::Run() {
    try {
        // Does nothing if the test has already called Start with its own arguments.
        Start();
        app_->Run();
        return true;
    } catch (const TScriptEnd&) {
        return false;
    }
}

TPoint TAppSession::ScreenOrigin(const TView* view) { return view->MakeGlobal(TPoint(0, 0)); }
