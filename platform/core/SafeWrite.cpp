#include "platform/core/SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/core/FilePath.h"

namespace {

constexpr const char* kTempMark = ".tmp";
constexpr int kTempDigits = 16;

CString SystemWhy(const char* what, const char* path, int error) {
  CString why;
  why.Format("cannot %s %s: %s", what, path, std::strerror(error));
  return why;
}

void Tell(CString* why, const CString& text) {
  if (why) *why = text;
}

CString FolderOrDot(const char* path) {
  const CString folder = PathFolder(path);
  return folder.IsEmpty() ? CString(".") : folder;
}

}  // namespace

CString SafeTempNameFor(const char* target) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  CString name;
  name.Format("%s%s%016llx", target ? target : "", kTempMark, static_cast<unsigned long long>(rng()));
  return name;
}

bool IsSafeTempName(const char* fileName, CString* target) {
  const std::size_t n = fileName ? std::strlen(fileName) : 0;
  const std::size_t mark = std::strlen(kTempMark);
  if (n <= mark + kTempDigits) return false;
  const char* tail = fileName + n - kTempDigits;
  if (std::strncmp(tail - mark, kTempMark, mark) != 0) return false;
  for (const char* p = tail; *p; ++p)
    if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f'))) return false;
  if (target) *target = CString(fileName, static_cast<int>(n - mark - kTempDigits));
  return true;
}

bool WriteSafeTemp(const char* target, const void* data, std::size_t size, CString& temp, CString* why) {
  temp.Empty();
  if (!target || !*target || (!data && size != 0)) {
    Tell(why, "no file to write");
    return false;
  }
  const CString name = SafeTempNameFor(target);
  const int fd = ::open(name.GetString(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    Tell(why, SystemWhy("create", name.GetString(), errno));
    return false;
  }
  const auto* p = static_cast<const char*>(data);
  std::size_t left = size;
  int error = 0;
  while (left > 0 && error == 0) {
    const ssize_t put = ::write(fd, p, left);
    if (put < 0) {
      if (errno != EINTR) error = errno;
      continue;
    }
    p += put;
    left -= static_cast<std::size_t>(put);
  }
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) {
    ::unlink(name.GetString());
    Tell(why, SystemWhy("write", name.GetString(), error));
    return false;
  }
  temp = name;
  return true;
}

bool ReplaceWithSafeTemp(const char* temp, const char* target, CString* why) {
  if (!temp || !target || ::rename(temp, target) != 0) {
    const int error = temp && target ? errno : ENOENT;
    Tell(why, SystemWhy("replace", target ? target : "", error));
    return false;
  }
  SyncFolder(FolderOrDot(target));
  return true;
}

bool SafeWriteWhole(const char* target, const void* data, std::size_t size, CString* why) {
  CString temp;
  if (!WriteSafeTemp(target, data, size, temp, why)) return false;
  if (ReplaceWithSafeTemp(temp, target, why)) return true;
  ::unlink(temp.GetString());
  return false;
}

bool SyncFolder(const char* folder) {
  const int fd = ::open(folder && *folder ? folder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  ::close(fd);
  return ok;
}
