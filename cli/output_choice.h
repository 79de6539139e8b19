// Where a subcommand's result goes: standard output by default, a report
// file with --output, spell files with --export, or a print queue with
// --print.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "spells/atomic_file.h"

inline constexpr TOptionSpec kOutputOption{"--output", true, false, TValueKind::File};
inline constexpr TOptionSpec kExportOption{"--export", true, false, TValueKind::File};
inline constexpr TOptionSpec kPrintOption{"--print", true, true, TValueKind::Queue};

struct TOutputChoice {
    std::optional<std::string> OutputFile;
    std::optional<std::string> ExportFile;
    std::optional<std::string> PrintQueue;  // empty: the user's default destination
};

// Throws TArgumentError when more than one is given or a file name is empty.
TOutputChoice ReadOutputChoice(const TArguments& arguments);

// Sends text to the print queue (the user's default destination when queue
// is empty) as one raw job named title. A failure goes to err with the
// print system's reason. The exit status: ExitSuccess or ExitWriteFailed.
int PrintToQueue(std::string_view command, const std::string& queue, const std::string& title,
                 const std::string& text, std::ostream& err);

// The name of the Number-th of several exported files: "book.dat" gives
// "book-2.dat", "book" gives "book-2"; the directory stays as it is.
std::string NumberedFileName(const std::string& fileName, int number);

// Text for standard output or for a file that is replaced only once all of
// it was written, so a failure leaves a file that stood there as it was. A
// device or pipe of that name is written directly: replacing it would put a
// plain file where /dev/null stood.
class TTextOutput {
public:
    explicit TTextOutput(std::ostream& stream);
    explicit TTextOutput(const std::string& fileName);

    void Write(std::string_view text);
    // True when every byte arrived; otherwise Problem says what failed.
    bool Finish(std::string& problem);

    // Finishes; a failure goes to Err as the command's one-line message.
    // The exit status: ExitSuccess or ExitWriteFailed.
    int FinishFor(std::string_view command, std::ostream& err);

private:
    std::ostream* stream_ = nullptr;
    std::string fileName_;
    TOpenedOutput file_;
    bool toTerminal_ = false;  // after file_, which it is made from
};
