#pragma once
// How a read or write of a file (or a print job) ended: success, or the step
// that failed, the file it failed on and the system's reason. The words for
// the user are built from it by the screen and the command line, each in
// its own way; below them only the print system's account of a refused job
// travels as text, since it comes as text.

#include <cerrno>
#include <string>
#include <system_error>

enum class TStep {
    None,  // nothing failed
    Open,  // looking at, opening or creating the file (or refusing its kind)
    Read,
    Write,  // writing, truncating or closing
    Sync,
    Rename,      // naming the finished file
    PrintQueue,  // the print system refused, or there was no queue to ask
};

struct TResult {
    TStep Step = TStep::None;
    std::error_code Error;  // empty for a print queue that gave words instead
    std::string Path;       // the file, device or print queue; empty when none was found
    std::string Detail;     // the print system's account of a refusal

    bool Ok() const { return Step == TStep::None; }
    explicit operator bool() const { return Ok(); }
    // The errno value of the reason, 0 when the reason is no system error.
    int Errno() const { return Error.category() == std::system_category() ? Error.value() : 0; }

    // A failure of Step on Path for the errno value Errno (EIO for 0, so
    // that a failure always has a reason).
    static TResult Failure(TStep Step, int Errno, std::string Path) {
        return {Step,
                std::error_code(Errno != 0 ? Errno : EIO, std::system_category()),
                std::move(Path),
                {}};
    }
    // The print system's refusal, in its own words.
    static TResult QueueFailure(std::string Queue, std::string Detail) {
        return {TStep::PrintQueue, {}, std::move(Queue), std::move(Detail)};
    }
};
