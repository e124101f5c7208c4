/*
 * Derives the socket path and the per-port secret paths from one per-user folder, and writes and
 * reads the secrets there. An empty string from ServiceFolder means no usable folder; the path
 * functions pass it on, and the read and write functions turn it into false. Writing makes the
 * folder when it is missing, while reading leaves the file system as it is.
 */
#include "engine/service/ServiceSecret.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace routerservice {

namespace {

// The folder when it is the user's own, a real folder, and closed to others.
bool SafeFolder(const std::string& folder, bool make) {
  struct stat st {};
  // lstat does not follow a symbolic link, so a link standing at this name shows as a link and
  // fails the S_ISDIR test below.
  if (::lstat(folder.c_str(), &st) != 0) {
    if (!make || errno != ENOENT || ::mkdir(folder.c_str(), 0700) != 0) return false;
    if (::lstat(folder.c_str(), &st) != 0) return false;
  }
  // 077 selects the group and other bits: mode 0700 leaves 0 and passes, 0750 leaves 050 and is
  // refused.
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::string ServiceFolder(bool make) {
  std::string folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  // An unset, relative or foreign runtime folder falls through to the name under /tmp, where the
  // user id keeps two users apart.
  if (runtime && *runtime == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
    folder = std::string(runtime) + "/ormisto";
  else
    folder = "/tmp/ormisto-" + std::to_string(::getuid());
  if (!SafeFolder(folder, make)) return {};
  return folder;
}

std::string DefaultServiceSocketPath(bool make) {
  const std::string folder = ServiceFolder(make);
  return folder.empty() ? std::string() : folder + "/routersvc.socket";
}

std::string ServiceSecretPath(unsigned port, bool make) {
  const std::string folder = ServiceFolder(make);
  if (folder.empty()) return {};
  return folder + "/" + std::to_string(port) + ".secret";
}

bool ReadServiceSecret(unsigned port, std::string& secret) {
  const std::string path = ServiceSecretPath(port);
  if (path.empty()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  char buffer[128];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  if (n <= 0) return false;
  // The file holds no terminator, so the length comes from read.
  secret.assign(buffer, static_cast<std::size_t>(n));
  return true;
}

bool WriteServiceSecret(unsigned port, std::string& secret, std::string& error) {
  const std::string path = ServiceSecretPath(port, true);
  if (path.empty()) {
    error = "no folder of this user's own for the service's secret";
    return false;
  }
  unsigned char bytes[24];
  const int random = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  // A short read counts as failure, so no secret is built from a partly filled array.
  const bool filled = random >= 0 && ::read(random, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
  if (random >= 0) ::close(random);
  if (!filled) {
    error = "no random bytes for the service's secret";
    return false;
  }
  static const char kHex[] = "0123456789abcdef";
  secret.clear();
  // Each byte becomes two hex digits, high half first: 0x3f gives "3f", and 24 bytes give 48
  // characters, well within the reader's 128-byte buffer.
  for (unsigned char b : bytes) {
    secret += kHex[b >> 4];
    secret += kHex[b & 15];
  }
  ::unlink(path.c_str());
  // O_EXCL insists on a new file, because the mode argument has no effect on one that already
  // exists.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 || ::write(fd, secret.data(), secret.size()) != static_cast<ssize_t>(secret.size())) {
    error = path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

std::string ServiceClientName() { return "process " + std::to_string(::getpid()); }

}  // namespace routerservice
