// CZipArchiveWriter: writes files into a zip archive, as the database
// backup asks for it: a list of files to process (a path, or a folder with
// "/*" for everything in it), recursion into folders on or off, stored names
// with or without their folders, and a hook that may change each stored
// name. Create adds to the archive when it exists already.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/String.h"

class CZipArchiveWriter {
 public:
  // Results of Create.
  static constexpr int kOk = 0;
  static constexpr int kNothingToDo = 1;
  static constexpr int kFileMissing = 2;
  static constexpr int kWriteFailed = 3;

  // Gets the stored name (folders separated by '/') and may change it.
  using RenameHook = std::function<void(std::string& storedName)>;

  void SetArchivePath(const char* path) { m_archive = path ? path : ""; }
  const CString& GetArchivePath() const { return m_archive; }
  void SetFilesToProcess(const std::vector<std::string>& files) { m_files = files; }
  void AddFileToProcess(const char* path) { m_files.emplace_back(path ? path : ""); }
  void SetRecurse(bool bRecurse) { m_bRecurse = bRecurse; }
  void SetKeepFolderNames(bool bKeep) { m_bKeepFolders = bKeep; }
  void SetRenameHook(RenameHook hook) { m_hook = std::move(hook); }

  // Stores every listed file; kOk, or the first failure (the archive is
  // then left as it was before the call).
  int Create();

 private:
  CString m_archive;
  std::vector<std::string> m_files;
  bool m_bRecurse = false;
  bool m_bKeepFolders = false;
  RenameHook m_hook;
};
