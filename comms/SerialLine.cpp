#include "comms/SerialLine.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Paths.h"
#include "platform/core/Profile.h"

namespace norvex {
namespace {

struct BaudEntry {
  int code;
  int rate;
  speed_t speed;
};

constexpr BaudEntry kBauds[] = {
    {4, 2400, B2400},   {5, 4800, B4800},   {6, 9600, B9600},     {7, 19200, B19200},
    {8, 38400, B38400}, {9, 57600, B57600}, {10, 115200, B115200},
};

const BaudEntry& EntryFor(int code) {
  for (const BaudEntry& e : kBauds)
    if (e.code == code) return e;
  return kBauds[2];  // 9600
}

}  // namespace

int BaudCodeToRate(int baudCode) { return EntryFor(baudCode).rate; }

bool IsKnownBaudCode(int baudCode) {
  for (const BaudEntry& e : kBauds)
    if (e.code == baudCode) return true;
  return false;
}

std::string SerialDevicePath(int port, const std::string& routerEngineIni) {
  CString ini = routerEngineIni.empty() ? FindProgramFile("RouterEngine.ini") : CString(routerEngineIni);
  std::string key = "Port" + std::to_string(port);
  CString value;
  if (GetPrivateProfileValue("Serial", key.c_str(), value, ini) && !value.IsEmpty())
    return std::string(value.GetString());
  return "/dev/ttyS" + std::to_string(port - 1);
}

int OpenSerialLine(const std::string& device, int baudCode, std::string& error) {
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = device + ": " + std::strerror(errno);
    return -1;
  }
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) {
    error = device + ": not a serial line (" + std::strerror(errno) + ")";
    ::close(fd);
    return -1;
  }
  cfmakeraw(&tio);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // VMIN 1: with O_NONBLOCK an empty line then reads as EAGAIN, and a read
  // of 0 bytes means the line hung up (VMIN 0 would return 0 for "nothing").
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  speed_t speed = EntryFor(baudCode).speed;
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  if (tcsetattr(fd, TCSANOW, &tio) != 0) {
    error = device + ": cannot set the line (" + std::strerror(errno) + ")";
    ::close(fd);
    return -1;
  }
  tcflush(fd, TCIOFLUSH);
  return fd;
}

}  // namespace norvex
