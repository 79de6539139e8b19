#include "views/result_text.h"

#include <sys/stat.h>

#include <cstring>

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
    if (result.Step != TStep::PrintQueue)
        return PortName(port) + " (" + device + "): " + ReasonText(result);
    const std::string reason = QueueReasonText(result);
    if (!result.Path.empty())
        return PortName(port) + " (print queue " + result.Path + "): " + reason;
    std::string text = PortName(port) + ": no " + device + " and no print queue (set " +
                       PortQueueVariable(port) + (port == 1 ? " or a default printer" : "") + ")";
    if (!reason.empty()) text += ": " + reason;
    return text;
}

}  // namespace

std::string ReasonText(const TResult& result) {
    return result.Errno() != 0 ? std::strerror(result.Errno()) : std::string();
}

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
    if (const int port = PrinterPort(destination); port != 0) return PortProblemText(port, result);
    if (destination.empty()) return "no file name given";
    return destination + ": " + ReasonText(result);
}

std::string JobSentText(const TResult& result) {
    return "Sent to " + result.Path + " as job " + std::to_string(result.Job);
}

std::string NotASpellFileText(const std::string& name, mode_t mode) {
    return "Cannot read" + std::string(1, kLineBreak) + name + kLineBreak + "It is " +
           KindOf(mode) + ", not a file of spells.";
}
