// Where a report goes: a file, replaced only once the whole report is written,
// or a printer port written directly.
#pragma once

#include <string>

// 1 to 3 for the device names "LPT1" to "LPT3", 0 for any other name (a file).
int PrinterPort(const std::string& Destination);

// The device behind a printer port: /dev/lp0 to /dev/lp2 unless changed.
// Tests point the ports at files of their own.
const std::string& PrinterDevice(int Port);
void SetPrinterDevice(int Port, std::string Path);
void ResetPrinterDevices();

// Writes Text to the destination. False when it cannot be opened or when any
// byte fails to reach it, with the reason in errno; a file that stood there
// is then left as it was. Never waits for a pipe's reader: none is a failure.
bool WriteReport(const std::string& Destination, const std::string& Text);
