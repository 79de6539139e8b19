#include "print/print_queue.h"

#include <cups/cups.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

namespace {

// Stopped, in IPP's numbering of printer-state.
constexpr const char* kStoppedState = "5";
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr int kConnectMilliseconds = 30000;

struct TCloseHttp {
    void operator()(http_t* http) const { httpClose(http); }
};
using THttp = std::unique_ptr<http_t, TCloseHttp>;

struct TFreeDest {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using TDest = std::unique_ptr<cups_dest_t, TFreeDest>;

// The print system's own words for its last failure, as it gave them.
std::string LastCupsError() {
    const char* text = cupsLastErrorString();
    return text != nullptr ? text : "";
}

// A connection of our own, to the server CUPS_SERVER or client.conf names
// now: the library would otherwise keep the server it found first. Nothing
// when it cannot be reached; `failure` then says so for `queue`.
THttp Connect(const std::string& queue, TResult& failure) {
    cupsSetServer(nullptr);
    const char* server = cupsServer();
    // Made without connecting (a time limit of 0), then connected, so that
    // the connection keeps the reason of a failure.
    THttp http(
        httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr));
    if (http && httpReconnect2(http.get(), kConnectMilliseconds, nullptr) == 0) return http;
    int error = http ? httpError(http.get()) : 0;
    // A missing local socket comes back as "host is down"; say what it is.
    struct stat info {};
    if (server[0] == '/' && stat(server, &info) != 0) error = errno;
    failure = TResult::ServerUnreachable(queue, server, error);
    return nullptr;
}

std::string Option(const cups_dest_t& dest, const char* name) {
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value != nullptr ? value : "";
}

// What the queue's owner said when stopping it (cupsdisable -r), if anything.
std::string StateMessage(http_t* http, const cups_dest_t& dest) {
    const std::string uri = Option(dest, "printer-uri-supported");
    if (uri.empty()) return {};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    ipp_t* response = cupsDoRequest(http, request, "/");  // frees Request
    std::string message;
    if (response != nullptr) {
        if (ipp_attribute_t* found =
                ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
            const char* text = ippGetString(found, 0, nullptr);
            message = text != nullptr ? text : "";
        }
        ippDelete(response);
    }
    return message;
}

// A failure the print system put in its own words.
TResult CupsFailure(TQueueFailure how, const std::string& queue) {
    return TResult::QueueFailed(how, queue, LastCupsError());
}

}  // namespace

TFoundQueue DefaultPrintQueue() {
    TFoundQueue found;
    const THttp http = Connect({}, found.Result);
    if (!http) return found;
    const TDest dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (dest)
        found.Name = dest->name;
    else
        found.Result = CupsFailure(TQueueFailure::NoDefault, {});
    return found;
}

TResult SendRawJob(const std::string& queue, const std::string& title, std::string_view bytes) {
    TResult unreachable;
    const THttp http = Connect(queue, unreachable);
    if (!http) return unreachable;
    // Looked up first: a job for a missing queue is refused with a vaguer reason.
    const TDest dest(cupsGetNamedDest(http.get(), queue.c_str(), nullptr));
    if (!dest) return CupsFailure(TQueueFailure::NoSuchQueue, queue);
    // CUPS would hold the job of a stopped queue until someone starts it, and
    // nobody waits for it here: the user is told instead.
    if (Option(*dest, "printer-state") == kStoppedState)
        return TResult::QueueFailed(TQueueFailure::Stopped, queue, StateMessage(http.get(), *dest));
    const int job = cupsCreateJob(http.get(), queue.c_str(), title.c_str(), 0, nullptr);
    if (job == 0) return CupsFailure(TQueueFailure::Refused, queue);
    bool sent = cupsStartDocument(http.get(), queue.c_str(), job, title.c_str(), CUPS_FORMAT_RAW,
                                  1) == HTTP_STATUS_CONTINUE;
    for (std::size_t offset = 0; sent && offset < bytes.size(); offset += kChunkSize) {
        const std::size_t size = std::min(kChunkSize, bytes.size() - offset);
        sent =
            cupsWriteRequestData(http.get(), bytes.data() + offset, size) == HTTP_STATUS_CONTINUE;
    }
    // Finished even after a failed write, so that the server's answer is read.
    const bool finished = cupsFinishDocument(http.get(), queue.c_str()) == IPP_STATUS_OK;
    if (sent && finished) return TResult::JobTaken(queue, job);
    TResult refused = CupsFailure(TQueueFailure::Refused, queue);
    cupsCancelJob2(http.get(), queue.c_str(), job, 0);
    return refused;
}
