#include "cli/result_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "cli/arguments.h"

namespace {

// The system's reason for a failure, as strerror gives it; empty when the
// result has none.
std::string ReasonText(const TResult& Result) {
    return Result.Errno() != 0 ? std::strerror(Result.Errno()) : std::string();
}

bool IsDevice(mode_t Mode) { return S_ISCHR(Mode) || S_ISBLK(Mode) || S_ISSOCK(Mode); }

// Why the file did not open, from the open's own reason.
std::string NotOpenedReason(const TResult& Opened) {
    const int Errno = Opened.Errno();
    if (Errno == ENOENT) return "does not exist";
    if (Errno == EACCES || Errno == EPERM) return "cannot be read";
    if (Errno == ENXIO)
        return "is a device, not a spell file";  // a socket, a device without driver
    return ReasonText(Opened);
}

// The print system's own words, or ours when it gave none.
std::string PrintSystemWords(const TResult& Result) {
    return Result.Detail.empty() ? "the print system gave no reason" : Result.Detail;
}

// Why the print queue failed, in the words the screen uses too.
std::string QueueReasonText(const TResult& Result) {
    switch (Result.QueueFailure) {
        case TQueueFailure::Unreachable: {
            std::string Text = "cannot reach the print system at " + Result.Server;
            if (Result.Errno() != 0) Text += ": " + ReasonText(Result);
            return Text;
        }
        case TQueueFailure::Stopped:
            return "the queue is stopped" + (Result.Detail.empty() ? "" : ": " + Result.Detail);
        case TQueueFailure::NoDefault:
        case TQueueFailure::NoSuchQueue:
        case TQueueFailure::Refused:
            return PrintSystemWords(Result);
        case TQueueFailure::None:
        case TQueueFailure::NoQueue:
            break;
    }
    return {};
}

}  // namespace

std::string UnreadableReason(const TSpellFileSource& File) {
    if (!File.IsOpen()) return NotOpenedReason(File.Opened());
    if (S_ISDIR(File.Mode())) return "is a directory";
    if (IsDevice(File.Mode())) return "is a device, not a spell file";
    return "cannot be read";
}

std::string WriteFailureText(const std::string& FileName, const TResult& Result) {
    std::string Text = "cannot write " + Quoted(FileName);
    if (Result.Errno() != 0) Text += ": " + ReasonText(Result);
    return Text;
}

std::string PrintFailureText(const TResult& Result) {
    const std::string Reason = QueueReasonText(Result);
    if (!Result.Path.empty()) return "cannot print to queue " + Quoted(Result.Path) + ": " + Reason;
    std::string Text = "no print queue named and no default one";
    if (!Reason.empty()) Text += " (" + Reason + ")";
    return Text + "; name one with --print QUEUE or choose a default with lpoptions -d";
}
