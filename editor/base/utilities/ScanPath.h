// CScanPath: walks a folder tree and reports every file in it. The reporting
// walk runs on a worker thread of its own (the firmware upgrades wait for
// it); counting and adding up sizes run on the caller's thread. Every folder
// is walked whatever its permission bits; symbolic links are not followed.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CScanPath {
 public:
  // Called once per file with its full path (on the walker's thread).
  using FileCallback = std::function<void(const char* path)>;
  // Walk kinds, a bit set; reporting wins over the other two.
  static constexpr int kCount = 1;
  static constexpr int kSize = 2;
  static constexpr int kReport = 4;

  CScanPath();
  virtual ~CScanPath();
  CScanPath(const CScanPath&) = delete;
  CScanPath& operator=(const CScanPath&) = delete;

  // Starts the reporting walk of a folder; with bWait it returns once the
  // whole tree is reported. FALSE without starting when the callback is
  // empty, the path too long, or a walk started without waiting is still
  // held.
  bool Start(const char* folder, FileCallback callback, BOOL bWait);
  // Asks a running walk to end.
  void Stop() { m_stop = 1; }
  // The files of a tree, and the sum of the low 32 bits of their sizes.
  int CountFiles(const char* folder);
  double TotalSize(const char* folder);
  // Every file of a tree, as the reporting walk finds them, once it is done.
  static std::vector<CString> ListFiles(const char* folder);

 private:
  void Walk(const std::string& folder, int kind);

  std::atomic<int> m_stop{0};
  int m_fileCount = 0;
  double m_totalSize = 0;
  FileCallback m_callback;
  std::thread m_worker;
};
