#pragma once
// The whole application on the in-memory terminal, in a temporary working
// directory of its own: write spell files, script keys and clicks, run, and
// read the screen and the files written.
//
//   TAppSession s;
//   s.WriteMasterList({Spell(1, "Glimmer Veil"), ...});
//   s.Term().Key(kbF4);
//   s.Term().Then([&] { EXPECT_TRUE(s.Term().Contains("Spell Book Parameters")); });
//   s.Term().Key(kbAltX);
//   s.Run();

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/spell_app.h"
#include "tests/support/temp_dir.h"
#include "tv/term/memory_terminal.h"

struct TSpellLine {
    int Level;
    std::string Name;
    char BookCode = 'P';
    int Page = 1;
    char Common = ' ';
    std::string School = "alt";
};

// Some window on the desktop holds spells that were not exported or printed
// since they changed: quitting asks first.
bool AnyBookUnkept();

class TAppSession {
public:
    explicit TAppSession(TPoint screen = TPoint(80, 25));
    ~TAppSession();  // the application first, then the working directory, then the directory
    TAppSession(const TAppSession&) = delete;
    TAppSession& operator=(const TAppSession&) = delete;

    // The working directory (absolute) and a path inside it.
    std::string Dir() const { return dir_->Str(); }
    std::string Path(const std::string& name) const { return Dir() + "/" + name; }
    // $XDG_DATA_HOME while the session lives (not created until a test
    // writes into it).
    std::string DataHome() const { return Dir() + "/data-home"; }

    // A spell file in the exported format (CR LF lines).
    void WriteSpellFile(const std::string& name, const std::vector<TSpellLine>& spells) const;
    void WriteMasterList(const std::vector<TSpellLine>& spells) const {
        WriteSpellFile("SPELLS.DAT", spells);
    }
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;  // empty when missing
    bool Exists(const std::string& name) const;

    // The script; it may be written before Start, since start-up itself can
    // open a dialog.
    TMemoryTerminal& Term() { return *term_; }

    // Scripts Alt+X and, when the program asks whether books that were not
    // kept may go, answers Yes.
    void Quit();

    // Creates the application (start-up runs now, consuming script steps it
    // needs), on MasterFile as --master gives it when one is named. Called
    // by Run when not yet done.
    // Places says where the desktop and the settings are kept (nothing by
    // default).
    void Start(const std::optional<std::string>& masterFile = std::nullopt,
               TKeptPlaces places = {});
    // Runs the event loop until the program quits or the script runs out;
    // true when it quit.
    bool Run();

    TSpellApp& App() { return *app_; }
    bool Started() const { return app_ != nullptr; }

    // Where a view stands on the screen (its origin in screen cells).
    static TPoint ScreenOrigin(const TView* view);

private:
    std::unique_ptr<TTempDir> dir_;
    std::unique_ptr<TWorkingDir> cwd_;
    std::optional<std::string> oldDataHome_;
    std::unique_ptr<TMemoryTerminal> pending_;
    TMemoryTerminal* term_;
    std::unique_ptr<TSpellApp> app_;
};
