#pragma once
// How a read or write of a file (or a print job) ended: success, or the step
// that failed, the file it failed on and the system's reason. The words for
// the user are built from it by the screen and the command line, each in
// its own way; below them only the print system's own account of a failure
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
    PrintQueue,  // the print queue failed; QueueFailure says how
};

// How a print queue failed: the screen and the command line choose their
// words by it.
enum class TQueueFailure {
    None,         // no print queue failed
    Unreachable,  // the print server could not be reached: Server, Error when the system said why
    NoQueue,      // nothing names a queue, and there is no default to ask for
    NoDefault,    // no queue was named and the print system has no default one
    NoSuchQueue,  // the print system did not find the named queue
    Stopped,      // the queue is stopped; Detail is what its owner said, if anything
    Refused,      // the print system refused the job
};

// What else a write's failure has to say beyond the system's reason.
enum class TWriteProblem {
    None,
    ReaderNotReading,    // a pipe or device took no bytes for a long while
    BackupLeft,          // an earlier write in place did not finish; its backup is Backup
    OldContentPutBack,   // a write in place failed and the old bytes were written back
    OldContentInBackup,  // ... and could not be written back: they are in Backup
};

struct TResult {
    TStep Step = TStep::None;
    std::error_code Error;  // the system's reason; empty for a print queue that gave none
    std::string Path;       // the file, device or print queue; empty when none was found
    std::string Detail;     // the print system's own words for a print queue's failure
    TQueueFailure QueueFailure = TQueueFailure::None;
    std::string Server;  // the print server that could not be reached
    int Job = 0;         // the number a print queue gave the job it took (Path names the queue)
    TWriteProblem Problem = TWriteProblem::None;
    std::string Backup;  // the file that holds a written-over file's old bytes

    bool Ok() const { return Step == TStep::None; }
    explicit operator bool() const { return Ok(); }
    // The errno value of the reason, 0 when the reason is no system error.
    int Errno() const { return Error.category() == std::system_category() ? Error.value() : 0; }

    // A failure of Step on Path for the errno value Errno (EIO for 0, so
    // that a failure always has a reason).
    static TResult Failure(TStep step, int errorNumber, std::string path) {
        TResult result;
        result.Step = step;
        result.Error =
            std::error_code(errorNumber != 0 ? errorNumber : EIO, std::system_category());
        result.Path = std::move(path);
        return result;
    }
    // A print queue's failure (queue empty when none was found), with the
    // print system's own words when it gave some.
    static TResult QueueFailed(TQueueFailure how, std::string queue, std::string detail = {}) {
        TResult result;
        result.Step = TStep::PrintQueue;
        result.Path = std::move(queue);
        result.Detail = std::move(detail);
        result.QueueFailure = how;
        return result;
    }
    // A job the print queue took, under the number it gave.
    static TResult JobTaken(std::string queue, int job) {
        TResult result;
        result.Path = std::move(queue);
        result.Job = job;
        return result;
    }
    // The print server out of reach, for the errno value systemError (0 when
    // the system gave no reason).
    static TResult ServerUnreachable(std::string queue, std::string server, int systemError) {
        TResult result = QueueFailed(TQueueFailure::Unreachable, std::move(queue));
        if (systemError != 0) result.Error = std::error_code(systemError, std::system_category());
        result.Server = std::move(server);
        return result;
    }
};
