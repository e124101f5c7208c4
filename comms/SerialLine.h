// The serial line: which device a port number means, the baud codes of the
// settings, and opening a tty raw 8N1. Plain POSIX (termios).
#pragma once

#include <string>

namespace norvex {

// Baud code of the settings to a rate: 4..10 = 2400, 4800, 9600, 19200,
// 38400, 57600, 115200. Any other code gives 9600 (the caller logs it).
int BaudCodeToRate(int baudCode);
// True when the code is one of the table's.
bool IsKnownBaudCode(int baudCode);

// Device of port n (counted from 1): "RouterEngine.ini" [Serial] Port<n>
// when set, else /dev/ttyS<n-1>. An empty ini path means the shipped file.
std::string SerialDevicePath(int port, const std::string& routerEngineIni);

// Opens the device non-blocking, raw 8N1, no flow control, at the code's
// rate. Returns the descriptor, or -1 with the reason in `error`.
int OpenSerialLine(const std::string& device, int baudCode, std::string& error);

}  // namespace norvex
