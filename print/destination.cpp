#include "print/destination.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "print/print_queue.h"
#include "spells/atomic_file.h"

namespace {

constexpr int PortCount = 3;

std::array<std::string, PortCount> DefaultDevices() { return {"/dev/lp0", "/dev/lp1", "/dev/lp2"}; }

std::array<std::string, PortCount>& Devices() {
    static std::array<std::string, PortCount> Table = DefaultDevices();
    return Table;
}

bool IsPort(int Port) { return Port >= 1 && Port <= PortCount; }

constexpr const char* UntitledJob = "Quillory report";

// After a failed write Commit fails too; destroying an uncommitted file
// removes what was written beside the target.
TResult WriteAll(TOutputFile& Output, const std::string& Text) {
    if (!Output.IsOpen()) return Output.Result();
    Output.Write(Text);
    return Output.Commit();
}

bool DeviceExists(const std::string& Device) {
    struct stat Info {};
    return stat(Device.c_str(), &Info) == 0;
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
    return SendRawJob(queue.Name, title.empty() ? UntitledJob : title, text);
}

}  // namespace

int PrinterPort(const std::string& Destination) {
    for (int Port = 1; Port <= PortCount; ++Port) {
        if (Destination == PortName(Port)) return Port;
    }
    return 0;
}

std::string PortName(int Port) { return "LPT" + std::to_string(Port); }

const std::string& PrinterDevice(int Port) {
    static const std::string None;
    return IsPort(Port) ? Devices()[static_cast<std::size_t>(Port - 1)] : None;
}

void SetPrinterDevice(int Port, std::string Path) {
    if (IsPort(Port)) Devices()[static_cast<std::size_t>(Port - 1)] = std::move(Path);
}

void ResetPrinterDevices() { Devices() = DefaultDevices(); }

std::string PortQueueVariable(int Port) { return "QUILLORY_" + PortName(Port); }

TFoundQueue PortQueue(int port) {
    const char* named = IsPort(port) ? std::getenv(PortQueueVariable(port).c_str()) : nullptr;
    if (named != nullptr && *named != '\0') return {named, {}};
    if (port == 1) return DefaultPrintQueue();
    return {{}, TResult::QueueFailed(TQueueFailure::NoQueue, {})};
}

TResult WriteReport(const std::string& Destination, const std::string& Text,
                    const std::string& Title) {
    if (Destination.empty()) return TResult::Failure(TStep::Open, ENOENT, {});
    if (const int Port = PrinterPort(Destination); Port != 0) return WriteToPort(Port, Text, Title);
    const TOpenedOutput Output = OpenOutputFile(Destination);
    return Output.File ? WriteAll(*Output.File, Text) : Output.Result;
}
