/*
 * Words the outcome of reads, writes and prints, mostly from the fields of a TResult. ReasonText
 * covers write problems and system errors, QueueReasonText the failures of a print queue, and the
 * other functions put the name of what was tried around them. PrintProblemText chooses between
 * port and file wording, BookProblemText between a failed read and a header that does not fit.
 */
#include "views/result_text.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "print/destination.h"
#include "text/escape.h"
#include "tv/base/text_layout.h"

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// The print system's own words, or ours when it gave none.
std::string PrintSystemWords(const TResult& result) {
    return result.Detail.empty() ? "the print system gave no reason" : Escaped(result.Detail);
}

// A port's failure: its device's, or its print queue's.
std::string PortProblemText(int port, const TResult& result) {
    const std::string& device = PrinterDevice(port);
    // A failure at another step belongs to the device, so the device is named and the queue fields
    // are not consulted.
    if (result.Step != TStep::PrintQueue)
        return PortName(port) + " (" + device + "): " + ReasonText(result);
    const std::string reason = QueueReasonText(result);
    // A filled Path names the queue that was tried. With an empty one the text tells what to set
    // instead, and mentions the default printer for port 1 only.
    if (!result.Path.empty())
        return PortName(port) + " (print queue " + result.Path + "): " + reason;
    std::string text = PortName(port) + ": no " + device + " and no print queue (set " +
                       PortQueueVariable(port) + (port == 1 ? " or a default printer" : "") + ")";
    if (!reason.empty()) text += ": " + reason;
    return text;
}

}  // namespace

std::string ReasonText(const TResult& result) {
    // These problems come before the plain errno, which could not tell the user what became of the
    // old content. With None the errno decides, and 0 gives an empty text.
    switch (result.Problem) {
        case TWriteProblem::ReaderNotReading:
            return "The reader is not reading";
        case TWriteProblem::BackupLeft:
            return "An earlier write to it did not finish: its old content is kept in " +
                   result.Backup + " (put it back or remove it first)";
        case TWriteProblem::OldContentPutBack:
            return std::strerror(result.Errno()) + std::string("; its old content was put back");
        case TWriteProblem::OldContentInBackup:
            return std::strerror(result.Errno()) + std::string("; its old content is kept in ") +
                   result.Backup;
        case TWriteProblem::None:
            break;
    }
    return result.Errno() != 0 ? std::strerror(result.Errno()) : std::string();
}

std::string QueueReasonText(const TResult& result) {
    switch (result.QueueFailure) {
        case TQueueFailure::Unreachable: {
            std::string text = "cannot reach the print system at " + Escaped(result.Server);
            // Without an errno there is no reason to add, and the text would end in a bare colon.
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
        // Both leave the reason empty, and PortProblemText then adds none.
        case TQueueFailure::None:
        case TQueueFailure::NoQueue:
            break;
    }
    return {};
}

std::string FailureText(const std::string& what, const std::string& name, const TResult& result) {
    std::string text = what + std::string(1, kLineBreak) + name;
    if (result.Errno() != 0) text += kLineBreak + ReasonText(result);
    return text;
}

std::string PrintProblemText(const std::string& destination, const TResult& result) {
    // PrinterPort gives 0 for a name that is no port, which leads on to the file wording.
    if (const int port = PrinterPort(destination); port != 0) return PortProblemText(port, result);
    if (destination.empty()) return "no file name given";
    return destination + ": " + ReasonText(result);
}

std::string JobSentText(const TResult& result) {
    return "Sent to " + result.Path + " as job " + std::to_string(result.Job);
}

std::string NotASpellFileText(const std::string& name, mode_t mode) {
    // A literal plus a char would move a pointer instead of joining text, hence the one-character
    // string.
    return "Cannot read" + std::string(1, kLineBreak) + name + kLineBreak + "It is " +
           KindOf(mode) + ", not a file of spells.";
}

std::string BookProblemText(const std::string& path, const TBookFileLoad& load) {
    // Tested before State, as a failed read leaves no header to judge.
    if (!load.Result) return FailureText("Could not read the file", path, load.Result);
    // The file was found: its own name says which, as in the window titles.
    const std::string name = std::filesystem::path(path).filename().string();
    switch (load.State) {
        case TBookHeaderState::Good:
            return {};
        case TBookHeaderState::Missing:
            return name + " is not a Quillory book: it holds spells only (Import reads them " +
                   "into a book)";
        case TBookHeaderState::Damaged:
            if (load.CutShort)
                return name + " is not a Quillory book: its header ends before line " +
                       std::to_string(load.ProblemLine) + ", incomplete";
            return name + " is not a Quillory book: line " + std::to_string(load.ProblemLine) +
                   " cannot be read";
        case TBookHeaderState::Newer:
            return name + " was written by a later Quillory (book format " +
                   std::to_string(load.Version) + "); this one reads format " +
                   std::to_string(kBookFormatVersion);
    }
    return {};
}
