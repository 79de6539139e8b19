/*
 * Turns the result of a read, a write or a print job into message text and prints nothing itself:
 * the functions return strings without a line end, for the caller to print or throw. The outer
 * functions pick the sentence by the kind of problem, and the helpers supply the reason, from
 * errno or from the print system's own text. File and queue names pass through Quoted, and the
 * print system's texts through Escaped, before they join a message.
 */
#include "cli/result_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "cli/arguments.h"
#include "text/escape.h"

namespace {

// The system's reason for a failure, as strerror gives it; empty when the
// result has none.
std::string ReasonText(const TResult& result) {
    // Errno 0 is answered here because strerror(0) still gives a text, and callers would report a
    // reason where there is none. The string is a copy, so a later strerror call cannot change it.
    return result.Errno() != 0 ? std::strerror(result.Errno()) : std::string();
}

bool IsDevice(mode_t mode) { return S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode); }

// Why the file did not open, from the open's own reason.
std::string NotOpenedReason(const TResult& opened) {
    const int errorNumber = opened.Errno();
    if (errorNumber == ENOENT) return "does not exist";
    if (errorNumber == EACCES || errorNumber == EPERM) return "cannot be read";
    if (errorNumber == ENXIO)
        return "is a device, not a spell file";  // a socket, a device without driver
    return ReasonText(opened);
}

// The print system's own words, or ours when it gave none.
std::string PrintSystemWords(const TResult& result) {
    return result.Detail.empty() ? "the print system gave no reason" : Escaped(result.Detail);
}

// Why the print queue failed, in the words the screen uses too.
std::string QueueReasonText(const TResult& result) {
    switch (result.QueueFailure) {
        case TQueueFailure::Unreachable: {
            std::string text = "cannot reach the print system at " + Escaped(result.Server);
            if (result.Errno() != 0) text += ": " + ReasonText(result);
            return text;
        }
        case TQueueFailure::Stopped:
            return "the queue is stopped" +
                   (result.Detail.empty() ? "" : ": " + Escaped(result.Detail));
        case TQueueFailure::NoDefault:
        case TQueueFailure::NoSuchQueue:
        case TQueueFailure::Refused:
            return PrintSystemWords(result);
        // These two give an empty reason, which PrintFailureText leaves out, brackets included,
        // when no queue was named.
        case TQueueFailure::None:
        case TQueueFailure::NoQueue:
            break;
    }
    return {};
}

}  // namespace

// The mode is looked at only once the file is known to be open. A file that did open and is
// neither a folder nor a device must have failed while being read, hence the last answer.
std::string UnreadableReason(const TSpellFileSource& file) {
    if (!file.IsOpen()) return NotOpenedReason(file.Opened());
    if (S_ISDIR(file.Mode())) return "is a directory";
    if (IsDevice(file.Mode())) return "is a device, not a spell file";
    return "cannot be read";
}

std::string WriteFailureText(const std::string& fileName, const TResult& result) {
    std::string text = "cannot write " + Quoted(fileName);
    switch (result.Problem) {
        case TWriteProblem::ReaderNotReading:
            return text + ": the reader is not reading";
        case TWriteProblem::BackupLeft:
            return text + ": an earlier write to it did not finish: its old content is kept in " +
                   Quoted(result.Backup) + "; put it back or remove it first";
        case TWriteProblem::OldContentPutBack:
            return text + ": " + ReasonText(result) + "; its old content was put back";
        case TWriteProblem::OldContentInBackup:
            return text + ": " + ReasonText(result) + "; its old content is kept in " +
                   Quoted(result.Backup);
        // With no special problem the text gets just the system's reason, if there is one: cannot
        // write "a.txt": No space left on device.
        case TWriteProblem::None:
            break;
    }
    if (result.Errno() != 0) text += ": " + ReasonText(result);
    return text;
}

std::string LeftBackupText(const std::string& fileName, const std::string& backup) {
    return Quoted(fileName) +
           ": a write to it did not finish, so it may hold part of the new text; its old content "
           "is kept in " +
           Quoted(backup);
}

std::string PrintFailureText(const TResult& result) {
    const std::string reason = QueueReasonText(result);
    // Path holds the queue's name here; empty means that no queue was settled on, so the message
    // tells how to choose one.
    if (!result.Path.empty()) return "cannot print to queue " + Quoted(result.Path) + ": " + reason;
    std::string text = "no print queue named and no default one";
    if (!reason.empty()) text += " (" + reason + ")";
    return text + "; name one with --print QUEUE or choose a default with lpoptions -d";
}
