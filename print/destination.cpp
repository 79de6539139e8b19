/*
 * Sends a finished report either to a file or to one of three printer ports. WriteReport decides
 * by the destination's text: an exact port name goes to WriteToPort, which writes to the port's
 * device if its path exists and otherwise sends a raw job to the queue PortQueue finds. Files and
 * devices both go through WriteAll. The device paths and kept queues are tables shared by the
 * whole process, so what a setter changes stays in force until it is set again or reset.
 */
#include "print/destination.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "print/print_queue.h"
#include "spells/atomic_file.h"

namespace {

constexpr int kPortCount = 3;

std::array<std::string, kPortCount> DefaultDevices() {
    return {"/dev/lp0", "/dev/lp1", "/dev/lp2"};
}

std::array<std::string, kPortCount>& Devices() {
    // Built at the first call, so the table is ready even for a caller that runs during static
    // initialisation.
    static std::array<std::string, kPortCount> table = DefaultDevices();
    return table;
}

// The queues the user's settings give the ports; empty for none.
std::array<std::string, kPortCount>& KeptQueues() {
    static std::array<std::string, kPortCount> table;
    return table;
}

bool IsPort(int port) { return port >= 1 && port <= kPortCount; }

constexpr const char* kUntitledJob = "Quillory report";

// After a failed write Commit fails too; destroying an uncommitted file
// removes what was written beside the target.
TResult WriteAll(TOutputFile& output, const std::string& text) {
    if (!output.IsOpen()) return output.Result();
    output.Write(text);
    return output.Commit();
}

bool DeviceExists(const std::string& device) {
    struct stat info {};
    // Any kind of file at the path counts, a plain one too, so a port can be pointed at an
    // ordinary file. A path that stat cannot reach for whatever reason counts as missing, and the
    // text then goes to a queue.
    return stat(device.c_str(), &info) == 0;
}

// The port's own device when the machine has it, as on the machines the
// ports were named for; otherwise the print system.
TResult WriteToPort(int port, const std::string& text, const std::string& title) {
    const std::string& device = PrinterDevice(port);
    if (DeviceExists(device)) {
        TDeviceFile output(device);
        return WriteAll(output, text);
    }
    const TFoundQueue queue = PortQueue(port);
    if (!queue) return queue.Result;
    return SendRawJob(queue.Name, title.empty() ? kUntitledJob : title, text);
}

}  // namespace

int PrinterPort(const std::string& destination) {
    for (int port = 1; port <= kPortCount; ++port) {
        // The whole name is compared, case included: "lpt1" and "LPT4" both give 0 and are then
        // written as files.
        if (destination == PortName(port)) return port;
    }
    return 0;
}

std::string PortName(int port) { return "LPT" + std::to_string(port); }

const std::string& PrinterDevice(int port) {
    // Static because a reference to it is returned for a port out of range.
    static const std::string kNone;
    return IsPort(port) ? Devices()[static_cast<std::size_t>(port - 1)] : kNone;
}

void SetPrinterDevice(int port, std::string path) {
    if (IsPort(port)) Devices()[static_cast<std::size_t>(port - 1)] = std::move(path);
}

void ResetPrinterDevices() {
    Devices() = DefaultDevices();
    KeptQueues() = {};
}

void SetKeptPortQueue(int port, std::string queue) {
    if (IsPort(port)) KeptQueues()[static_cast<std::size_t>(port - 1)] = std::move(queue);
}

std::string PortQueueVariable(int port) { return "QUILLORY_" + PortName(port); }

TFoundQueue PortQueue(int port) {
    const char* named = IsPort(port) ? std::getenv(PortQueueVariable(port).c_str()) : nullptr;
    // A variable that is set but empty counts as unset, so the kept queue is tried next.
    if (named != nullptr && *named != '\0') return {named, {}};
    if (IsPort(port) && !KeptQueues()[static_cast<std::size_t>(port - 1)].empty())
        return {KeptQueues()[static_cast<std::size_t>(port - 1)], {}};
    if (port == 1) return DefaultPrintQueue();
    return {{}, TResult::QueueFailed(TQueueFailure::NoQueue, {})};
}

TResult WriteReport(const std::string& destination, const std::string& text,
                    const std::string& title) {
    // PrinterPort gives 0 for an empty name, which would otherwise be opened as a file. The error
    // code is supplied here because no system call has been made that could set one.
    if (destination.empty()) return TResult::Failure(TStep::Open, ENOENT, {});
    if (const int port = PrinterPort(destination); port != 0) return WriteToPort(port, text, title);
    const TOpenedOutput output = OpenOutputFile(destination);
    return output.File ? WriteAll(*output.File, text) : output.Result;
}
