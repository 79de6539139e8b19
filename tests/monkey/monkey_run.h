// One monkey run: the whole program in a temporary directory tree of its
// own, driven by one seed's stream of events, with every check made after
// every step. A quit starts the program again until the events are used up.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "tests/monkey/monkey_app.h"
#include "tests/monkey/monkey_events.h"
#include "tests/support/temp_dir.h"

// A number from the environment (QUILLORY_MONKEY_...), or fallback.
inline int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

struct TMonkeyFigures {
    int Events = 0;
    int Starts = 0;       // program starts (1 + quits that had events left)
    int EscapeRuns = 0;   // times the Esc check brought a modal view back to the desktop
    int MostEscapes = 0;  // the most Esc presses one of them needed
    int ShellRequests = 0;
    int LeftTheTree = 0;            // times the working directory was put back into the tree
    int Windows = 0;                // the most windows open at once
    std::set<std::string> Dialogs;  // titles of the modal windows met, to see what was reached
};

class TMonkeyRun {
public:
    TMonkeyRun(std::uint32_t seed, int events);
    ~TMonkeyRun();
    TMonkeyRun(const TMonkeyRun&) = delete;
    TMonkeyRun& operator=(const TMonkeyRun&) = delete;

    // Runs to the end; every broken check is a test failure naming the seed,
    // the step and the events that led there.
    void Run();
    const TMonkeyFigures& Figures() const { return figures_; }

    // Esc presses a modal view may take before it counts as a trap, and
    // how many events pass between two such checks.
    static constexpr int kMaxEscapes = 12;
    static constexpr int kEscCheckEvery = 250;
    // Events between two reads of the whole screen (it costs as much as a flush).
    static constexpr int kScreenCheckEvery = 20;

private:
    void MakeTree();
    void Step();
    bool Checked();
    void NoteDialogs();
    void KeepInTree();
    void Fail(const std::string& what);
    std::string History() const;

    std::uint32_t seed_;
    int remaining_;
    TMonkeyEvents events_;
    TMonkeyFigures figures_;
    TTempDir temp_{"quillory-monkey"};
    std::string root_, work_;
    std::optional<TWorkingDir> cwd_;  // the run's working directory, left when it goes
    TMemoryTerminal* term_ = nullptr;
    TMonkeyApp* app_ = nullptr;  // set once start-up is over
    std::deque<std::string> history_;
    int sinceEscCheck_ = 0;
    int escapes_ = -1;  // Esc presses in the running check, -1 when none runs
    bool finalCheckDone_ = false;
    bool failed_ = false;
};
