#include "editor/link/ArchiveUnpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <string>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/core/Trace.h"

namespace {

// TRUE when the entry name stays inside the folder it is unpacked into.
bool SafeName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return name.find('\0') == std::string::npos;
}

bool IsLink(zip_t* za, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0) return false;
  if (opsys != ZIP_OPSYS_UNIX) return false;
  return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

}  // namespace

static int UnpackArchiveRenamed(const char* archivePath, const char* folder, CString& error, ULONGLONG maxEntries,
                         ULONGLONG maxBytes, const UnpackRename& rename);

namespace {

struct Entry {
  zip_uint64_t index;
  std::string name;
  bool folder;
};

}  // namespace

int UnpackArchive(const char* archivePath, const char* folder, CString& error) {
  return UnpackArchive(archivePath, folder, error, kMaxArchiveEntries, kMaxArchiveBytes);
}

int UnpackArchive(const char* archivePath, const char* folder, CString& error, ULONGLONG maxEntries,
                  ULONGLONG maxBytes) {
  return UnpackArchiveRenamed(archivePath, folder, error, maxEntries, maxBytes, UnpackRename());
}

int UnpackArchive(const char* archivePath, const char* folder, CString& error, const UnpackRename& rename) {
  return UnpackArchiveRenamed(archivePath, folder, error, kMaxArchiveEntries, kMaxArchiveBytes, rename);
}

static int UnpackArchiveRenamed(const char* archivePath, const char* folder, CString& error, ULONGLONG maxEntries,
                         ULONGLONG maxBytes, const UnpackRename& rename) {
  int zerr = 0;
  zip_t* za = zip_open(archivePath ? archivePath : "", ZIP_RDONLY, &zerr);
  if (!za) {
    error = "The package cannot be opened as a zip archive.";
    return UNPACK_CANNOT_OPEN;
  }
  auto refuse = [&](const char* why, int code) {
    error = why;
    zip_discard(za);
    TraceChannel("devicecomm", "unpack: %s\n", why);
    return code;
  };
  zip_int64_t count = zip_get_num_entries(za, 0);
  if (count < 0) return refuse("The package cannot be read.", UNPACK_CORRUPT);
  if (static_cast<ULONGLONG>(count) > maxEntries) return refuse("The package holds too many files.", UNPACK_REFUSED);

  // Every entry is checked before anything is written.
  std::vector<Entry> entries;
  ULONGLONG total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      return refuse("The package cannot be read.", UNPACK_CORRUPT);
    std::string name = st.name;
    if (!SafeName(name)) return refuse("The package holds a file outside its folder.", UNPACK_REFUSED);
    if (IsLink(za, i)) return refuse("The package holds a link.", UNPACK_REFUSED);
    bool isFolder = name.back() == '/' || name.back() == '\\';
    if (!isFolder) {
      if (!(st.valid & ZIP_STAT_SIZE)) return refuse("The package cannot be read.", UNPACK_CORRUPT);
      total += st.size;
      if (total > maxBytes) return refuse("The package is too large unpacked.", UNPACK_REFUSED);
    }
    for (char& c : name)
      if (c == '\\') c = '/';
    if (rename && !isFolder) {
      name = rename(name);
      if (!SafeName(name)) return refuse("The package holds a file outside its folder.", UNPACK_REFUSED);
    }
    entries.push_back({i, name, isFolder});
  }

  const std::string root = folder ? folder : "";
  if (!CreateFolderPath(root.c_str())) return refuse("The work folder cannot be made.", UNPACK_WRITE_FAILED);
  ULONGLONG written = 0;
  std::vector<char> buffer(64 * 1024);
  for (const Entry& e : entries) {
    std::string path = root + "/" + e.name;
    if (e.folder) {
      if (!CreateFolderPath(path.c_str())) return refuse("A folder of the package cannot be made.", UNPACK_WRITE_FAILED);
      continue;
    }
    size_t slash = path.rfind('/');
    if (!CreateFolderPath(path.substr(0, slash).c_str()))
      return refuse("A folder of the package cannot be made.", UNPACK_WRITE_FAILED);
    zip_file_t* zf = zip_fopen_index(za, e.index, 0);
    if (!zf) return refuse("A file of the package cannot be read.", UNPACK_CORRUPT);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      zip_fclose(zf);
      return refuse("A file of the package cannot be written.", UNPACK_WRITE_FAILED);
    }
    bool ok = true;
    int code = UNPACK_OK;
    for (;;) {
      zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
      if (n < 0) {
        ok = false;
        code = UNPACK_CORRUPT;
        break;
      }
      if (n == 0) break;
      written += static_cast<ULONGLONG>(n);
      // The sizes the archive declares are not trusted either.
      if (written > maxBytes) {
        ok = false;
        code = UNPACK_REFUSED;
        break;
      }
      if (::write(fd, buffer.data(), static_cast<size_t>(n)) != n) {
        ok = false;
        code = UNPACK_WRITE_FAILED;
        break;
      }
    }
    ::close(fd);
    zip_fclose(zf);
    if (!ok) {
      ::unlink(path.c_str());
      return refuse(code == UNPACK_REFUSED ? "The package is too large unpacked."
                    : code == UNPACK_CORRUPT ? "A file of the package is damaged."
                                             : "A file of the package cannot be written.",
                    code);
    }
  }
  zip_discard(za);
  error.Empty();
  return UNPACK_OK;
}
