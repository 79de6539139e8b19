// Where a report goes: a file, replaced only once the whole report is written,
// or a printer port: its parallel-port device when the machine has one,
// otherwise a CUPS print queue.
#pragma once

#include <string>

#include "print/print_queue.h"
#include "spells/result.h"

// 1 to 3 for the device names "LPT1" to "LPT3", 0 for any other name (a file).
int PrinterPort(const std::string& destination);
// The device name of printer port 1 to 3: "LPT1" to "LPT3".
std::string PortName(int port);

// The device behind a printer port: /dev/lp0 to /dev/lp2 unless changed.
// Tests point the ports at files of their own.
const std::string& PrinterDevice(int port);
void SetPrinterDevice(int port, std::string path);
// The devices as they were, and no kept queues.
void ResetPrinterDevices();

// The environment variable that names a port's print queue: QUILLORY_LPT1..3.
std::string PortQueueVariable(int port);

// The print queue the user's settings keep for a port (empty for none).
void SetKeptPortQueue(int port, std::string queue);

// The print queue of a port whose device is missing: the queue its variable
// names (for this run), else the queue kept for it, else for LPT1 the user's
// default destination. When there is none,
// the failure names no queue: NoQueue for a port without a default, else
// why the default could not be found.
TFoundQueue PortQueue(int port);

// Writes Text to the destination. A failure when it cannot be opened or
// when any byte fails to reach it; a file that stood there is then left as
// it was. A port without its device sends Text to its print queue as a raw
// job named Title, and the result then names the queue and the job's
// number. A failed result names what failed: the file (with no path for
// an empty destination), the port's device, or its print queue (with no
// path when the port has none) and how it failed.
TResult WriteReport(const std::string& destination, const std::string& text,
                    const std::string& title = {});
