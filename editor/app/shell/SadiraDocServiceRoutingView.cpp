// The routing view of the router service: the document's router image and
// the icons its sources and destinations show. Icons live in the service as
// records naming an icon file and an icon number; the save writes each of
// the document's icons to a file of its own in a folder named after the
// configuration and the view, and keeps, per icon position, the service ID
// that names it.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/RouterImage.h"
#include "common/RouterServiceInterfaces.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/widgets/IconFile.h"
#include "editor/widgets/IconResources.h"
#include "editor/widgets/NX_IconsManager.h"
#include "platform/com/Columns.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/ui/Icons.h"

namespace {

// The share other workstations name the common files by, and the local
// folder it stands for.
CString SharePrefix() {
  char host[256] = {};
  DWORD size = sizeof host;
  if (!GetComputerName(host, &size)) return "//";
  return CString("//") + host + "/TolvanQVSShare/";
}

CString LocalFilesFolder() {
  const CString common = GetCommonDataDir();
  return common.IsEmpty() ? CString() : common + "/Tolvan/QVS/Files/";
}

// A service path under the share becomes the same path in the local folder.
// The character after the prefix goes only when it is a separator (a share
// path may carry a doubled one); any other character is the path's own.
CString ToLocalPath(const CString& path, const CString& prefix, const CString& local) {
  if (prefix.IsEmpty() || local.IsEmpty()) return path;
  const std::string p = path.str(), pre = prefix.str();
  if (p.compare(0, pre.size(), pre) != 0) return path;
  std::size_t rest = pre.size();
  if (rest < p.size() && (p[rest] == '/' || p[rest] == '\\')) ++rest;
  return local + p.substr(rest).c_str();
}

// A configuration or view name as one folder name: separators and the two
// dot names cannot lead the icons out of the images folder.
CString FolderName(const CString& name) {
  std::string n = name.str();
  for (char& c : n)
    if (c == '/' || c == '\\') c = '_';
  if (n.empty() || n == "." || n == "..") n = "_" + n;
  return n.c_str();
}

CString IconFolder(const CString& configuration, const CString& view) {
  // Without the workstation's home the icons are the user's own data: the
  // installed programs' folder is no place to write (nor one that other
  // users' and other runs' saves should share).
  CString home = getenv("CADREL_HOME") != nullptr && *getenv("CADREL_HOME") ? CString(getenv("CADREL_HOME"))
                                                                              : GetDataDir();
  if (home.IsEmpty() || home.Right(1) != "/") home += "/";
  CString images = GetCommonDataDir() + "/Tolvan/QVS/Files/Graphics/Images";
  std::error_code ec;
  if (!std::filesystem::is_directory(images.str(), ec)) images = home + "RouterControl/Images";
  return images + "/" + FolderName(configuration) + "/" + FolderName(view) + "/";
}

}  // namespace

bool CSadiraDoc::LoadRoutingViewFromService(IRoutingView* pView, int nConfiguration, int nView) {
  if (pView == nullptr || !m_pRouterImage || !m_pIconsManager) return false;
  VARIANT ids, paths, numbers, fourth, names;
  pView->ReadIcons(&ids, &paths, &numbers, &fourth, &names);
  std::vector<int> idColumn, numberColumn, fourthColumn;
  std::vector<CString> pathColumn, fourthTexts;
  if (FAILED(comcolumns::ReadLongColumn(ids, idColumn)) || FAILED(comcolumns::ReadStringColumn(paths, pathColumn)) ||
      FAILED(comcolumns::ReadLongColumn(numbers, numberColumn)) ||
      FAILED(comcolumns::ReadStringColumn(fourth, fourthTexts)) || numberColumn.size() != pathColumn.size())
    return false;
  m_pRouterImage->SetServiceIconIds(idColumn);
  if (!pathColumn.empty()) {
    m_pIconsManager->RemoveIcon(-1);
    const CString prefix = SharePrefix(), local = LocalFilesFolder();
    for (std::size_t i = 0; i < pathColumn.size(); ++i) {
      const CString path = ToLocalPath(pathColumn[i], prefix, local);
      const int number = numberColumn[i];
      if (number < 0) return false;
      const std::vector<std::string> icons = iconres::ReadIconFile(path, static_cast<std::size_t>(number) + 1);
      if (icons.size() <= static_cast<std::size_t>(number)) return false;
      const std::string& bytes = icons[static_cast<std::size_t>(number)];
      HICON hIcon = LoadIconFromMemory(bytes.data(), bytes.size());
      if (hIcon == nullptr) return false;
      m_pIconsManager->AddIcon(hIcon);
      DestroyIcon(hIcon);
    }
  }
  return m_pRouterImage->ReadFromService(nConfiguration, pView, nView);
}

bool CSadiraDoc::SaveRoutingViewToService(IRoutingView* pView, int nConfiguration, int nView,
                                          LPCSTR lpszConfiguration, LPCSTR lpszView) {
  if (pView == nullptr || !m_pRouterImage || !m_pIconsManager) return false;
  const CString folder = IconFolder(lpszConfiguration, lpszView);
  std::error_code ec;
  std::filesystem::create_directories(folder.str(), ec);

  // The local icons, by position, each in its own file.
  struct LocalIcon {
    int position;
    CString indexText, name, path;
  };
  std::vector<LocalIcon> toAdd;
  const int count = m_pIconsManager->GetIconCount();
  for (int p = 0; p < count; ++p) {
    CString name, index;
    name.Format("%04d", p);
    index.Format("%d", p);
    const CString path = folder + name + ".ico";
    if (HICON hIcon = m_pIconsManager->ExtractIcon(p)) {
      SaveIconFile(hIcon, path);
      DestroyIcon(hIcon);
    }
    toAdd.push_back({p, index, name, path});
  }

  VARIANT ids, paths, numbers, fourth, names;
  pView->ReadIcons(&ids, &paths, &numbers, &fourth, &names);
  std::vector<int> serviceIds;
  std::vector<CString> servicePaths;
  if (FAILED(comcolumns::ReadLongColumn(ids, serviceIds)) || FAILED(comcolumns::ReadStringColumn(paths, servicePaths)) ||
      serviceIds.size() != servicePaths.size())
    return false;
  const CString prefix = SharePrefix(), local = LocalFilesFolder();
  std::vector<int> idsByPosition(static_cast<std::size_t>(count), -1);
  std::vector<int> deleted;
  for (std::size_t i = 0; i < serviceIds.size(); ++i) {
    const CString path = ToLocalPath(servicePaths[i], prefix, local);
    auto found = std::find_if(toAdd.rbegin(), toAdd.rend(), [&](const LocalIcon& l) { return l.path == path; });
    if (found == toAdd.rend()) {
      deleted.push_back(serviceIds[i]);
      continue;
    }
    idsByPosition[static_cast<std::size_t>(found->position)] = serviceIds[i];
    toAdd.erase(std::next(found).base());
  }
  if (!deleted.empty()) {
    VARIANT column;
    if (FAILED(comcolumns::MakeLongColumn(deleted, &column))) return false;
    pView->DeleteIcons(column);
  }
  if (!toAdd.empty()) {
    std::vector<CString> indexTexts, iconNames, iconPaths;
    for (const LocalIcon& l : toAdd) {
      indexTexts.push_back(l.indexText);
      iconNames.push_back(l.name);
      iconPaths.push_back(l.path);
    }
    VARIANT newIds, indexColumn, nameColumn, pathColumn, zeros, minusOnes, ones;
    if (FAILED(comcolumns::MakeStringColumn(indexTexts, &indexColumn)) ||
        FAILED(comcolumns::MakeStringColumn(iconNames, &nameColumn)) ||
        FAILED(comcolumns::MakeStringColumn(iconPaths, &pathColumn)) ||
        FAILED(comcolumns::MakeLongColumn(std::vector<int>(toAdd.size(), 0), &zeros)) ||
        FAILED(comcolumns::MakeLongColumn(std::vector<int>(toAdd.size(), -1), &minusOnes)) ||
        FAILED(comcolumns::MakeLongColumn(std::vector<int>(toAdd.size(), 1), &ones)))
      return false;
    pView->AddIcons(&newIds, indexColumn, nameColumn, pathColumn, zeros, minusOnes, ones);
    std::vector<int> added;
    if (FAILED(comcolumns::ReadLongColumn(newIds, added)) || added.size() != toAdd.size()) return false;
    for (std::size_t i = 0; i < toAdd.size(); ++i)
      idsByPosition[static_cast<std::size_t>(toAdd[i].position)] = added[i];
  }
  m_pRouterImage->SetServiceIconIds(idsByPosition);
  m_pRouterImage->SetServiceViewId(nView);
  return m_pRouterImage->SaveToService(nConfiguration, pView);
}
