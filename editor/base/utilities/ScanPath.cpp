#include "editor/base/utilities/ScanPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <string>
#include <vector>

CScanPath::CScanPath() = default;

CScanPath::~CScanPath() {
  m_stop = 1;
  if (m_worker.joinable()) m_worker.join();
}

bool CScanPath::Start(const char* folder, FileCallback callback, BOOL bWait) {
  // A walk not waited for still owns the callback and the flag.
  if (m_worker.joinable()) return false;
  m_stop = 0;
  m_callback = std::move(callback);
  if (!m_callback || !folder || std::char_traits<char>::length(folder) >= PATH_MAX) return false;
  std::string path = folder;
  m_worker = std::thread([this, path] { Walk(path, kReport); });
  if (bWait) m_worker.join();
  return true;
}

int CScanPath::CountFiles(const char* folder) {
  m_fileCount = 0;
  m_stop = 0;
  if (folder) Walk(folder, kCount);
  return m_fileCount;
}

double CScanPath::TotalSize(const char* folder) {
  m_totalSize = 0;
  m_stop = 0;
  if (folder) Walk(folder, kSize);
  return m_totalSize;
}

void CScanPath::Walk(const std::string& folder, int kind) {
  if (m_stop) return;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  // Names in order, so that a tree is always reported the same way.
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    if (m_stop) break;
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.push_back(std::move(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (m_stop) return;
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      Walk(path, kind);
    } else if (S_ISREG(st.st_mode)) {
      if (kind & kReport) {
        m_callback(path.c_str());
      } else {
        if (kind & kCount) ++m_fileCount;
        if (kind & kSize) m_totalSize += static_cast<double>(static_cast<uint32_t>(st.st_size));
      }
    }
    // Links and special files are neither followed nor reported.
  }
}

std::vector<CString> CScanPath::ListFiles(const char* folder) {
  std::vector<CString> files;
  std::mutex lock;
  CScanPath walk;
  walk.Start(folder,
             [&](const char* path) {
               std::lock_guard<std::mutex> guard(lock);
               files.emplace_back(path);
             },
             TRUE);
  return files;
}
