#include "print/print_queue.h"

#include <cups/cups.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Stopped, in IPP's numbering of printer-state.
constexpr const char* StoppedState = "5";
constexpr std::size_t ChunkSize = 64 * 1024;
constexpr int ConnectMilliseconds = 30000;

struct TCloseHttp {
    void operator()(http_t* Http) const { httpClose(Http); }
};
using THttp = std::unique_ptr<http_t, TCloseHttp>;

struct TFreeDest {
    void operator()(cups_dest_t* Dest) const { cupsFreeDests(1, Dest); }
};
using TDest = std::unique_ptr<cups_dest_t, TFreeDest>;

std::string LastCupsError() {
    const char* Text = cupsLastErrorString();
    return Text != nullptr && *Text != '\0' ? Text : "the print system gave no reason";
}

// A connection of our own, to the server CUPS_SERVER or client.conf names
// now: the library would otherwise keep the server it found first.
THttp Connect(std::string& Problem) {
    cupsSetServer(nullptr);
    const char* Server = cupsServer();
    // Made without connecting (a time limit of 0), then connected, so that
    // the connection keeps the reason of a failure.
    THttp Http(
        httpConnect2(Server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr));
    if (Http && httpReconnect2(Http.get(), ConnectMilliseconds, nullptr) == 0) return Http;
    Problem = std::string("cannot reach the print system at ") + Server;
    int Error = Http ? httpError(Http.get()) : 0;
    // A missing local socket comes back as "host is down"; say what it is.
    struct stat Info {};
    if (Server[0] == '/' && stat(Server, &Info) != 0) Error = errno;
    if (Error != 0) Problem += std::string(": ") + std::strerror(Error);
    return nullptr;
}

std::string Option(const cups_dest_t& Dest, const char* Name) {
    const char* Value = cupsGetOption(Name, Dest.num_options, Dest.options);
    return Value != nullptr ? Value : "";
}

// What the queue's owner said when stopping it (cupsdisable -r), if anything.
std::string StateMessage(http_t* Http, const cups_dest_t& Dest) {
    const std::string Uri = Option(Dest, "printer-uri-supported");
    if (Uri.empty()) return {};
    ipp_t* Request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, Uri.c_str());
    ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    ipp_t* Response = cupsDoRequest(Http, Request, "/");  // frees Request
    std::string Message;
    if (Response != nullptr) {
        if (ipp_attribute_t* Found =
                ippFindAttribute(Response, "printer-state-message", IPP_TAG_TEXT)) {
            const char* Text = ippGetString(Found, 0, nullptr);
            Message = Text != nullptr ? Text : "";
        }
        ippDelete(Response);
    }
    return Message;
}

TResult Refused(const std::string& Queue) { return TResult::QueueFailure(Queue, LastCupsError()); }

}  // namespace

std::optional<std::string> DefaultPrintQueue(std::string& Problem) {
    const THttp Http = Connect(Problem);
    if (!Http) return std::nullopt;
    const TDest Dest(cupsGetNamedDest(Http.get(), nullptr, nullptr));
    if (!Dest) {
        Problem = LastCupsError();
        return std::nullopt;
    }
    return std::string(Dest->name);
}

TResult SendRawJob(const std::string& Queue, const std::string& Title, std::string_view Bytes) {
    std::string problem;
    const THttp Http = Connect(problem);
    if (!Http) return TResult::QueueFailure(Queue, problem);
    // Looked up first: a job for a missing queue is refused with a vaguer reason.
    const TDest Dest(cupsGetNamedDest(Http.get(), Queue.c_str(), nullptr));
    if (!Dest) return Refused(Queue);
    // CUPS would hold the job of a stopped queue until someone starts it, and
    // nobody waits for it here: the user is told instead.
    if (Option(*Dest, "printer-state") == StoppedState) {
        problem = "the queue is stopped";
        const std::string Message = StateMessage(Http.get(), *Dest);
        if (!Message.empty()) problem += ": " + Message;
        return TResult::QueueFailure(Queue, problem);
    }
    const int Job = cupsCreateJob(Http.get(), Queue.c_str(), Title.c_str(), 0, nullptr);
    if (Job == 0) return Refused(Queue);
    bool Sent = cupsStartDocument(Http.get(), Queue.c_str(), Job, Title.c_str(), CUPS_FORMAT_RAW,
                                  1) == HTTP_STATUS_CONTINUE;
    for (std::size_t Offset = 0; Sent && Offset < Bytes.size(); Offset += ChunkSize) {
        const std::size_t Size = std::min(ChunkSize, Bytes.size() - Offset);
        Sent =
            cupsWriteRequestData(Http.get(), Bytes.data() + Offset, Size) == HTTP_STATUS_CONTINUE;
    }
    // Finished even after a failed write, so that the server's answer is read.
    const bool Finished = cupsFinishDocument(Http.get(), Queue.c_str()) == IPP_STATUS_OK;
    if (Sent && Finished) return {};
    TResult refused = Refused(Queue);
    cupsCancelJob2(Http.get(), Queue.c_str(), Job, 0);
    return refused;
}
