#include "editor/link/ZipArchiveWriter.h"

#include <dirent.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>

namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The plain files of a folder in name order, then (with recursion) those
// of its subfolders. Links are left out: an archive holds files only.
void ListFolder(const std::string& folder, bool bRecurse, std::vector<std::string>& out) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    if (IsRegularFile(path))
      out.push_back(path);
    else if (bRecurse && IsFolder(path))
      ListFolder(path, bRecurse, out);
  }
}

}  // namespace

int CZipArchiveWriter::Create() {
  std::vector<std::string> paths;
  for (std::string spec : m_files) {
    for (char& c : spec)
      if (c == '\\') c = '/';
    if (spec.size() >= 2 && spec.compare(spec.size() - 2, 2, "/*") == 0) {
      ListFolder(spec.substr(0, spec.size() - 2), m_bRecurse, paths);
    } else if (IsRegularFile(spec)) {
      paths.push_back(spec);
    } else {
      return kFileMissing;
    }
  }
  if (paths.empty()) return kNothingToDo;

  int zerr = 0;
  zip_t* za = zip_open(m_archive.GetString(), ZIP_CREATE, &zerr);
  if (!za) return kWriteFailed;
  for (const std::string& path : paths) {
    std::string stored = path;
    if (m_bKeepFolders) {
      stored.erase(0, stored.find_first_not_of('/'));
    } else {
      stored = stored.substr(stored.rfind('/') + 1);
    }
    if (m_hook) m_hook(stored);
    zip_source_t* src = zip_source_file(za, path.c_str(), 0, -1);
    if (!src) {
      zip_discard(za);
      return kWriteFailed;
    }
    if (zip_file_add(za, stored.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(src);
      zip_discard(za);
      return kWriteFailed;
    }
  }
  if (zip_close(za) != 0) {
    zip_discard(za);
    return kWriteFailed;
  }
  return kOk;
}
