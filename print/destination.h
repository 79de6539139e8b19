// Where a report goes: a file, replaced only once the whole report is written,
// or a printer port: its parallel-port device when the machine has one,
// otherwise a CUPS print queue.
#pragma once

#include <optional>
#include <string>

#include "spells/result.h"

// 1 to 3 for the device names "LPT1" to "LPT3", 0 for any other name (a file).
int PrinterPort(const std::string& Destination);
// The device name of printer port 1 to 3: "LPT1" to "LPT3".
std::string PortName(int Port);

// The device behind a printer port: /dev/lp0 to /dev/lp2 unless changed.
// Tests point the ports at files of their own.
const std::string& PrinterDevice(int Port);
void SetPrinterDevice(int Port, std::string Path);
void ResetPrinterDevices();

// The environment variable that names a port's print queue: QUILLORY_LPT1..3.
std::string PortQueueVariable(int Port);

// The print queue of a port whose device is missing: the queue its variable
// names, else for LPT1 the user's default destination. Nothing when there is
// none; Problem then says why when the print system gave a reason.
std::optional<std::string> PortQueue(int Port, std::string& Problem);

// Writes Text to the destination. A failure when it cannot be opened or
// when any byte fails to reach it; a file that stood there is then left as
// it was. A port without its device sends Text to its print queue as a raw
// job named Title. The result names what failed: the file (with no path for
// an empty destination), the port's device, or its print queue (with no
// path when the port has none, Detail then the print system's reason when
// it gave one).
TResult WriteReport(const std::string& Destination, const std::string& Text,
                    const std::string& Title = {});
