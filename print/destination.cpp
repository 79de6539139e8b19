/*
 * Carries a finished report to a printer device, a print queue or a file. WriteReport picks the
 * route: a port name goes to WriteToPort, which prefers the port's device and otherwise hands the
 * text to SendRawJob for the queue PortQueue finds, while other names are written as files. The
 * device table is shared by the whole process, so a path set for a port holds for later reports
 * until it is reset.
 */
#include "print/destination.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "print/print_queue.h"
#include "spells/atomic_file.h"

namespace {

constexpr int PortCount = 3;

std::array<std::string, PortCount> DefaultDevices() { return {"/dev/lp0", "/dev/lp1", "/dev/lp2"}; }

// Built at the first call, so it is ready even for code that runs before main.
std::array<std::string, PortCount>& Devices() {
    static std::array<std::string, PortCount> Table = DefaultDevices();
    return Table;
}

bool IsPort(int Port) { return Port >= 1 && Port <= PortCount; }

constexpr const char* UntitledJob = "Quillory report";

// The text for error 0 would read as success inside a failure message, so EIO stands in for it.
std::string ErrorText(int Error) { return std::strerror(Error != 0 ? Error : EIO); }

// Writes Text through Output; on failure Problem names What and the reason.
bool WriteAll(TOutputFile& Output, const std::string& Text, const std::string& What,
              std::string& Problem) {
    // After a failed write Commit fails too; destroying an uncommitted file
    // removes what was written beside the target.
    Output.Write(Text);
    if (Output.IsOpen() && Output.Commit()) return true;
    Problem = What + ": " + ErrorText(Output.Error());
    return false;
}

// Asks only whether the path can be found, not whether it may be opened: a device that refuses the
// open is reported as a failure and the report does not go to the queue instead.
bool DeviceExists(const std::string& Device) {
    struct stat Info {};
    return stat(Device.c_str(), &Info) == 0;
}

// The port's own device when the machine has it, as on the machines the
// ports were named for; otherwise the print system.
bool WriteToPort(int Port, const std::string& Text, const std::string& Title,
                 std::string& Problem) {
    const std::string& Device = PrinterDevice(Port);
    if (DeviceExists(Device)) {
        TDeviceFile Output(Device);
        return WriteAll(Output, Text, PortName(Port) + " (" + Device + ")", Problem);
    }
    std::string Reason;
    const std::optional<std::string> Queue = PortQueue(Port, Reason);
    if (!Queue) {
        // For port 2 with the default devices this reads "LPT2: no /dev/lp1 and no print queue
        // (set QUILLORY_LPT2)". Only port 1 mentions a default printer, because PortQueue falls
        // back to one for that port alone.
        Problem = PortName(Port) + ": no " + Device + " and no print queue (set " +
                  PortQueueVariable(Port) + (Port == 1 ? " or a default printer" : "") + ")";
        if (!Reason.empty()) Problem += ": " + Reason;
        return false;
    }
    if (SendRawJob(*Queue, Title.empty() ? UntitledJob : Title, Text, Reason)) return true;
    Problem = PortName(Port) + " (print queue " + *Queue + "): " + Reason;
    return false;
}

}  // namespace

int PrinterPort(const std::string& Destination) {
    for (int Port = 1; Port <= PortCount; ++Port) {
        // The match is exact, so "lpt1" or "LPT1:" counts as a file name.
        if (Destination == PortName(Port)) return Port;
    }
    return 0;
}

std::string PortName(int Port) { return "LPT" + std::to_string(Port); }

const std::string& PrinterDevice(int Port) {
    // Gives a port outside 1 to 3 something that outlives the call to refer to.
    static const std::string None;
    return IsPort(Port) ? Devices()[static_cast<std::size_t>(Port - 1)] : None;
}

void SetPrinterDevice(int Port, std::string Path) {
    if (IsPort(Port)) Devices()[static_cast<std::size_t>(Port - 1)] = std::move(Path);
}

void ResetPrinterDevices() { Devices() = DefaultDevices(); }

std::string PortQueueVariable(int Port) { return "QUILLORY_" + PortName(Port); }

std::optional<std::string> PortQueue(int Port, std::string& Problem) {
    if (!IsPort(Port)) return std::nullopt;
    const char* Named = std::getenv(PortQueueVariable(Port).c_str());
    // A variable set to an empty text counts as not set.
    if (Named != nullptr && *Named != '\0') return std::string(Named);
    if (Port == 1) return DefaultPrintQueue(Problem);
    return std::nullopt;
}

bool WriteReport(const std::string& Destination, const std::string& Text, const std::string& Title,
                 std::string* Problem) {
    std::string Reason;
    bool Written = false;
    if (Destination.empty())
        Reason = "no file name given";
    else if (const int Port = PrinterPort(Destination); Port != 0)
        Written = WriteToPort(Port, Text, Title, Reason);
    else
        Written = WriteAll(*OpenOutputFile(Destination), Text, Destination, Reason);
    // The caller's text is left untouched on success.
    if (!Written && Problem != nullptr) *Problem = std::move(Reason);
    return Written;
}
