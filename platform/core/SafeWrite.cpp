#include "platform/core/SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits.h>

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

// The system's longest chain of links.
constexpr int kMaxLinkSteps = 40;

}  // namespace

CString SafeWriteTarget(const char* target) {
  CString path = target ? target : "";
  for (int step = 0; step < kMaxLinkSteps && !path.IsEmpty(); ++step) {
    struct stat st {};
    if (::lstat(path.GetString(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(path.GetString(), buf, sizeof buf - 1);
    if (n <= 0) return path;
    const CString to(buf, static_cast<int>(n));
    const CString folder = PathFolder(path);
    path = IsAbsolutePath(to) || folder.IsEmpty() ? to : PathJoin(folder, to);
  }
  return path;
}

bool IsReadOnlyFile(const char* path) {
  struct stat st {};
  if (!path || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path, W_OK) != 0;
}

bool MakeOwnerOnlyFileIfMissing(const char* path) {
  struct stat st {};
  if (!path || !*path) return false;
  if (::lstat(path, &st) == 0) return true;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST;
  ::close(fd);
  return true;
}

CString WhyNotWritable(const char* path) {
  return IsReadOnlyFile(path) ? SystemWhy("write", path, EACCES) : CString();
}

namespace {

// What an existing file refuses or keeps: a file the user may not write (or
// that has no write bit) is not replaced (the rename would need only the folder's permission), and
// the new bytes take the old file's mode and, where the user may give it,
// its group. False, with why, for a refusal.
bool TakeOverFile(const char* target, int fd, const char* temp, CString* why) {
  struct stat st {};
  if (::stat(target, &st) != 0) return true;  // a new file: the umask's mode
  if (const CString refused = WhyNotWritable(target); !refused.IsEmpty()) {
    Tell(why, refused);
    return false;
  }
  if (::fchmod(fd, st.st_mode & 07777) != 0) {
    Tell(why, SystemWhy("keep the mode of", temp, errno));
    return false;
  }
  struct stat own {};
  // Another user's group is kept only when this user is in it: the system
  // says so by refusing, and the file then has the user's group.
  if (::fstat(fd, &own) == 0 && own.st_gid != st.st_gid && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0)
    ::fchmod(fd, st.st_mode & 07777);  // a change of group drops set-group-ID
  return true;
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

bool WriteSafeTemp(const char* target, const void* data, std::size_t size, CString& temp, CString* why,
                   bool ownerOnly) {
  temp.Empty();
  if (!target || !*target || (!data && size != 0)) {
    Tell(why, "no file to write");
    return false;
  }
  // A link is written through: its target gets the bytes, the link stays.
  const CString through = SafeWriteTarget(target);
  const CString name = SafeTempNameFor(through);
  const int fd = ::open(name.GetString(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
  if (fd < 0) {
    Tell(why, SystemWhy("create", name.GetString(), errno));
    return false;
  }
  if (!TakeOverFile(through, fd, name, why)) {
    ::close(fd);
    ::unlink(name.GetString());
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
  const CString through = SafeWriteTarget(target);
  if (!temp || !target || ::rename(temp, through) != 0) {
    const int error = temp && target ? errno : ENOENT;
    Tell(why, SystemWhy("replace", target ? target : "", error));
    return false;
  }
  SyncFolder(FolderOrDot(through));
  return true;
}

bool SafeWriteWhole(const char* target, const void* data, std::size_t size, CString* why, bool ownerOnly) {
  CString temp;
  if (!WriteSafeTemp(target, data, size, temp, why, ownerOnly)) return false;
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
