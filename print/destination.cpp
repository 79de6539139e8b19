#include "print/destination.h"

#include <array>
#include <cerrno>
#include <memory>

#include "spells/atomic_file.h"

namespace {

constexpr int PortCount = 3;

std::array<std::string, PortCount> DefaultDevices()
{
    return {"/dev/lp0", "/dev/lp1", "/dev/lp2"};
}

std::array<std::string, PortCount>& Devices()
{
    static std::array<std::string, PortCount> Table = DefaultDevices();
    return Table;
}

bool IsPort(int Port)
{
    return Port >= 1 && Port <= PortCount;
}

std::unique_ptr<TOutputFile> OpenDestination(const std::string& Destination)
{
    const int Port = PrinterPort(Destination);
    if (Port != 0)
        return std::make_unique<TDeviceFile>(PrinterDevice(Port));
    return OpenOutputFile(Destination);
}

}  // namespace

int PrinterPort(const std::string& Destination)
{
    for (int Port = 1; Port <= PortCount; ++Port) {
        if (Destination == "LPT" + std::to_string(Port))
            return Port;
    }
    return 0;
}

const std::string& PrinterDevice(int Port)
{
    static const std::string None;
    return IsPort(Port) ? Devices()[static_cast<std::size_t>(Port - 1)] : None;
}

void SetPrinterDevice(int Port, std::string Path)
{
    if (IsPort(Port))
        Devices()[static_cast<std::size_t>(Port - 1)] = std::move(Path);
}

void ResetPrinterDevices()
{
    Devices() = DefaultDevices();
}

bool WriteReport(const std::string& Destination, const std::string& Text)
{
    if (Destination.empty()) {
        errno = ENOENT;
        return false;
    }
    const std::unique_ptr<TOutputFile> Output = OpenDestination(Destination);
    if (!Output->IsOpen()) {
        errno = Output->Error();
        return false;
    }
    // After a failed write Commit fails too; destroying an uncommitted file
    // removes what was written beside the target.
    Output->Write(Text);
    return Output->Commit();
}
