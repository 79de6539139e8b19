#include "tests/monkey/monkey_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "print/destination.h"
#include "spells/random.h"
#include "tests/monkey/invariants.h"
#include "tests/support/files.h"
#include "tv/base/keys.h"
#include "tv/program/program.h"

namespace fs = std::filesystem;

namespace {

// Levels 1 to 9, a few names that sort close together, and names that try
// the screen: control bytes, escape sequences, wide and broken UTF-8, quotes,
// format directives and a very long one.
const char* const kMasterList =
    "1,\"Amber Spark\",\"P\",12,\"C\",\"evo\"\r\n"
    "1,\"amber sparks\",\"P\",13,\" \",\"evo\"\r\n"
    "1,\"Blue Lantern\",\"T\",20,\"C\",\"alt\"\r\n"
    "1,\"Cinder Mote\",\"T\",21,\" \",\"i/e\"\r\n"
    "1,\"Dusk Whisper\",\"H\",22,\"c\",\"ill\"\r\n"
    "1,\"Echo \x1b]0;pwned\x07 Veil\",\"P\",23,\"C\",\"ill\"\r\n"
    "1,\"Fern \x1b[2J Step\",\"P\",24,\" \",\"alt\"\r\n"
    "1,\"_Under Score\",\"P\",25,\"C\",\"abj\"\r\n"
    "2,\"Ember Step\",\"T\",45,\" \",\"nec\"\r\n"
    "2,\"Glass Hound\",\"T\",46,\"C\",\"c/s\"\r\n"
    "2,\"Hollow \x9b"
    "6n Chime\",\"T\",47,\" \",\"nec\"\r\n"
    "2,\"Odd 100%d %s ~Mark~\",\"T\",48,\"C\",\"alt\"\r\n"
    "2,\"Wide \xe6\x9c\xa8\xe6\x98\x9f Rune\",\"P\",49,\" \",\"div\"\r\n"
    "3,\"Iron Tide\",\"B\",31,\"C\",\"i/e\"\r\n"
    "3,\"Juniper Gate\",\"T\",32,\" \",\"alt\"\r\n"
    "3,\"Broken \xff\xfe\xc3 Bytes\",\"T\",33,\"C\",\"alt\"\r\n"
    "3,\"Del \x7f and Nul\",\"T\",34,\" \",\"abj\"\r\n"
    "4,\"Kestrel Eye\",\"B\",41,\" \",\"div\"\r\n"
    "4,\"Lantern of the Long Road and the Longer Name That Goes On Past Any Window "
    "Width\",\"B\",42,\"C\","
    "\"alt/div/ench/evo/ill/nec/abj/c-s\"\r\n"
    "4,\"Mire Grasp\",\"B\",43,\"C\",\"evo\"\r\n"
    "5,\"Nimbus Crown\",\"H\",51,\" \",\"ench\"\r\n"
    "5,\"Osc52 \x1b]52;c;ZWNobw==\x07 Clip\",\"H\",52,\"C\",\"div\"\r\n"
    "5,\"Quartz Ward\",\"H\",53,\"C\",\"abj\"\r\n"
    "6,\"Raven Shroud\",\"P\",61,\" \",\"nec\"\r\n"
    "6,\"Silver Tongue\",\"P\",62,\"C\",\"ench\"\r\n"
    "7,\"Thorn Cage\",\"T\",71,\" \",\"alt\"\r\n"
    "7,\"Umber Gate\",\"T\",72,\"C\",\"c/s\"\r\n"
    "8,\"Vesper Toll\",\"B\",81,\" \",\"nec\"\r\n"
    "8,\"Willow Sleep\",\"B\",82,\"C\",\"ench\"\r\n"
    "9,\"Xylem Storm\",\"H\",91,\" \",\"evo\"\r\n"
    "9,\"Yarrow Dream\",\"H\",92,\"C\",\"ill\"\r\n"
    "9,\"Zephyr Crown\",\"H\",93,\" \",\"alt/ench\"\r\n";

// A second list to pick as master list or to import, and a file that is none.
const char* const kOtherList =
    "1,\"Pale Moth\",\"P\",2,\"C\",\"ill\"\r\n"
    "2,\"Quiet Ember\",\"P\",3,\" \",\"evo\"\r\n"
    "1,\"Amber Spark\",\"P\",12,\"C\",\"evo\"\r\n";

constexpr int kTreeDepth = 8;  // so many ".." before a file dialog leaves the tree
constexpr std::size_t kHistoryKept = 30;

// The character after the prefix must be a slash, or a sibling with a longer name would pass: with
// dir "/t/run", the path "/t/run2/x" shares the prefix but has '2' at index 6 and counts as
// outside.
bool IsInside(const std::string& path, const std::string& dir) {
    return path == dir || (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
                           path[dir.size()] == '/');
}

}  // namespace

TMonkeyRun::TMonkeyRun(std::uint32_t seed, int events)
    : seed_(seed), remaining_(events), events_(seed) {
    MakeTree();
}

TMonkeyRun::~TMonkeyRun() {
    // MakeTree pointed the ports at files of the tree, which is about to be removed.
    ResetPrinterDevices();
}  // cwd_ goes back to the directory the run started in, then temp_ removes the tree

void TMonkeyRun::MakeTree() {
    root_ = temp_.Str();
    fs::path work = root_;
    for (int i = 0; i < kTreeDepth; ++i) work /= "up" + std::to_string(i);
    work /= "work";
    fs::create_directories(work);
    work_ = work.string();
    fs::create_directory(work / "sub");
    WriteFile(work_ + "/SPELLS.DAT", kMasterList);
    WriteFile(work_ + "/other.dat", kOtherList);
    WriteFile(work_ + "/notes.txt", "not a spell file\r\n\x1b[6n\r\n");
    // Printing to a port writes into files of the tree, never to a device.
    for (int port = 1; port <= 3; ++port) {
        const std::string device = root_ + "/lpt" + std::to_string(port);
        WriteFile(device, "");
        SetPrinterDevice(port, device);
    }
    cwd_.emplace(work_);
}

void TMonkeyRun::Run() {
    // The program's own random draws must follow from the seed too, or a failing seed might not
    // fail again.
    SeedRandom(seed_);
    TPoint size = events_.ScreenSize();
    // A quit on the very last event leaves remaining_ at 0 with the final Esc check still owed, so
    // the program is started once more for it.
    while (!failed_ && (remaining_ > 0 || !finalCheckDone_)) {
        auto terminal = std::make_unique<TMemoryTerminal>(size);
        // The program takes ownership of the terminal below; this plain pointer is for scripting
        // it meanwhile.
        term_ = terminal.get();
        term_->Then([this] { Step(); });
        ++figures_.Starts;
        bool quit = false;
        {
            // Steps can already run while the constructor is at work. A null app_ tells Step to
            // leave out the checks that need a finished program.
            app_ = nullptr;
            TMonkeyApp app(std::move(terminal));
            app_ = &app;
            try {
                app.Run();
                quit = true;
            } catch (const TScriptEnd&) {
            }
            figures_.ShellRequests += app.ShellRequests;
            // Read while the program, and with it the terminal, still exists; the next start opens
            // at the size the last one ended with.
            size = term_->Size();
            app_ = nullptr;
        }
        if (!quit) break;  // the script ended: all events used, the last checks made
    }
    KeepInTree();
}

void TMonkeyRun::Step() {
    if (failed_) return;
    KeepInTree();
    if (app_ != nullptr && !Checked()) return;
    if (escapes_ >= 0) {
        // The Esc check: keep pressing Esc until nothing modal is left.
        if (app_ == nullptr || AnyModalView(app_)) {
            if (escapes_ == kMaxEscapes) {
                Fail("a modal view did not give way to " + std::to_string(kMaxEscapes) +
                     " presses of Esc");
                return;
            }
            // Keys are dropped while the terminal is too small for the
            // views: Esc can only be asked of a view the user can see.
            if (Application != nullptr && Application->TooSmall()) {
                term_->Resize(Application->MinimumSize());
                history_.push_back("resize to the smallest screen the program takes");
                term_->Then([this] { Step(); });
                return;
            }
            ++escapes_;
            term_->Key(kbEsc);
            term_->Then([this] { Step(); });
            return;
        }
        ++figures_.EscapeRuns;
        figures_.MostEscapes = std::max(figures_.MostEscapes, escapes_);
        escapes_ = -1;
        if (remaining_ == 0) finalCheckDone_ = true;
    }
    if (remaining_ == 0) {
        if (!finalCheckDone_) {
            escapes_ = 0;
            Step();
        }
        return;  // nothing more scripted: the run ends here
    }
    if (++sinceEscCheck_ == kEscCheckEvery) {
        sinceEscCheck_ = 0;
        escapes_ = 0;
        Step();
        return;
    }
    history_.push_back(events_.Next(*term_, term_->Size()));
    if (history_.size() > kHistoryKept) history_.pop_front();
    --remaining_;
    ++figures_.Events;
    term_->Then([this] { Step(); });
}

bool TMonkeyRun::Checked() {
    std::string problem = CheckViewTree(app_);
    if (problem.empty()) problem = CheckAllSpellLists(*app_);
    if (problem.empty() && figures_.Events % kScreenCheckEvery == 0) problem = CheckScreen(*term_);
    if (!problem.empty()) {
        Fail(problem);
        return false;
    }
    if (DeskTop != nullptr)
        figures_.Windows = std::max(figures_.Windows, DeskTop->SubviewCount() - 1);
    NoteDialogs();
    return true;
}

void TMonkeyRun::NoteDialogs() {
    if (DeskTop == nullptr) return;
    // Looks at direct subviews of the desktop; those that are not windows give a null cast and are
    // passed over.
    for (int i = 0; i < DeskTop->SubviewCount(); ++i) {
        auto* window = dynamic_cast<TWindow*>(DeskTop->SubviewAt(i));
        if (window != nullptr && window->GetState(sfModal))
            figures_.Dialogs.insert(window->Title.empty() ? "(untitled)" : window->Title);
    }
}

void TMonkeyRun::KeepInTree() {
    // Change Dir may wander off; everything the program writes must stay in the tree.
    std::error_code error;
    // If the current directory cannot be read, the path comes back empty, which is not inside the
    // tree, so the run returns to work_ in that case too.
    const std::string cwd = fs::current_path(error).string();
    if (!IsInside(cwd, root_)) {
        ++figures_.LeftTheTree;
        fs::current_path(work_, error);
    }
}

void TMonkeyRun::Fail(const std::string& what) {
    // ADD_FAILURE records the failure and carries on, so this flag is what ends the run: Step
    // queues nothing more and the loop in Run stops.
    failed_ = true;
    ADD_FAILURE() << "seed " << seed_ << ", event " << figures_.Events << ": " << what
                  << "\nlast events:\n"
                  << History() << "screen:\n"
                  << term_->Text();
}

std::string TMonkeyRun::History() const {
    std::string text;
    for (const std::string& event : history_) text += "  " + event + "\n";
    return text;
}
