// The web-panel folders: the folder of web-panel files beside the database
// (the database path without its extension) is kept, for the workstation,
// in a shared folder per configuration; the last save step copies it there
// and the last load step copies it back. Neither touches the service, and
// neither reports a failure: a folder that cannot be made, emptied or
// copied is left as it is.
#include <filesystem>
#include <system_error>
#include <vector>

#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "platform/core/Paths.h"

namespace fs = std::filesystem;

namespace {

// A folder "exists" when a status query of its path succeeds.
bool Exists(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && fs::exists(fs::path(path.str()), ec);
}

// Copies the folder's whole content into the target folder; what cannot be
// copied is left out. Folders are made anew (a read-only source folder
// would otherwise take its files' place away); files keep their own
// permissions.
void CopyContent(const CString& from, const CString& to) {
  const fs::path source(from.str()), target(to.str());
  std::error_code ec;
  for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code step;
    const fs::path destination = target / fs::relative(it->path(), source, step);
    if (step) continue;
    if (it->is_directory(step))
      fs::create_directories(destination, step);
    else if (it->is_regular_file(step))
      fs::copy_file(it->path(), destination, fs::copy_options::overwrite_existing, step);
  }
}

// Gives the owner write access (and, for a folder, entry), as clearing the
// read-only attribute did.
void MakeWritable(const fs::path& path, bool bFolder) {
  std::error_code ec;
  const fs::perms add = bFolder ? fs::perms::owner_write | fs::perms::owner_exec : fs::perms::owner_write;
  fs::permissions(path, add, fs::perm_options::add | fs::perm_options::nofollow, ec);
}

}  // namespace

CString OrmistoDeviceListWrapper::GetPanelsFolder() {
  return GetCommonDataDir() + "/Tolvan/QVS/Files/Panels/Vistrel";
}

CString OrmistoDeviceListWrapper::GetConfigurationFolder(int nConfigurationId) {
  CString folder;
  folder.Format("%s/Config%d", GetPanelsFolder().GetString(), nConfigurationId);
  return folder;
}

int OrmistoDeviceListWrapper::DeleteFolderTree(const CString& strFolder) {
  const fs::path folder(strFolder.str());
  // The whole listing first: entries are not removed under the iterator.
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) entries.push_back(*it);
  if (ec) return 0;
  for (const fs::directory_entry& entry : entries) {
    std::error_code kind;
    // A link is removed itself, never followed.
    if (entry.is_directory(kind) && !entry.is_symlink(kind)) {
      MakeWritable(entry.path(), true);
      if (!DeleteFolderTree(CString(entry.path().string()))) return 0;
    } else {
      MakeWritable(entry.path(), false);
      std::error_code removed;
      if (!fs::remove(entry.path(), removed)) return 0;
    }
  }
  return fs::remove(folder, ec) ? 1 : 0;
}

int OrmistoDeviceListWrapper::SaveWebPanelFolders() {
  // The panels folder with every missing parent: made one level only, the
  // copy would find no place to go.
  CreateFolderPath(GetPanelsFolder());
  const CString configuration = GetConfigurationFolder(m_nConfigurationId);
  if (Exists(configuration)) DeleteFolderTree(configuration);
  CreateFolderPath(configuration);
  if (Exists(m_strDatabaseFolder)) CopyContent(m_strDatabaseFolder, configuration);
  return 1;
}

int OrmistoDeviceListWrapper::LoadWebPanelFolders() {
  // Without an open database there is no folder to fill.
  if (m_strDatabaseFolder.IsEmpty()) return 1;
  if (Exists(m_strDatabaseFolder)) DeleteFolderTree(m_strDatabaseFolder);
  CreateFolderPath(m_strDatabaseFolder);
  const CString configuration = GetConfigurationFolder(m_nConfigurationId);
  if (Exists(configuration)) CopyContent(configuration, m_strDatabaseFolder);
  return 1;
}
