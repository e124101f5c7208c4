// CNX_EditIcons: the page "Icons Management" (page 6 of the "Edit Logical
// Database" sheet): the database's icon list, which logical sources and
// destinations refer to by number. Unlike the other pages it edits the
// document's own list, and every change marks the document modified at
// once; Cancel does not undo it. Icons come from icon files, pictures and
// other icon lists; the list holds at most 1000. Removing icons renumbers
// the working image's references, so that after OK every item keeps its
// picture.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/logicaldb/NX_LogicalDbPage.h"
#include "platform/core/String.h"

class CListCtrl;
class CNX_DeviceList;
class CNX_IconsManager;
class CNX_LogicalDatabaseErrors;
class CRouterImage;
struct NMHDR;

class CNX_EditIcons : public CNX_LogicalDbPage {
  DECLARE_DYNAMIC(CNX_EditIcons)
 public:
  static constexpr UINT IDD = 354;
  static constexpr int IDC_ICONS = 1001;
  static constexpr int IDC_ADD = 810;
  static constexpr int IDC_ADD_MULTIPLE = 818;
  static constexpr int IDC_RESET = 814;
  static constexpr int IDC_REMOVE = 811;
  static constexpr int IDC_REMOVE_ALL = 815;
  static constexpr int IDC_REPLACE = 823;
  static constexpr int IDC_IMPORT = 824;
  static constexpr int IDC_IMPORT_IMAGE = 1185;
  static constexpr int IDC_AFFECTED_SOURCES = 816;
  static constexpr int IDC_AFFECTED_DESTINATIONS = 817;
  static constexpr int kMaxIcons = 1000;

  CNX_EditIcons(CRouterImage* pImage, CNX_DeviceList* pDevices, CNX_LogicalDatabaseErrors* pErrors,
                CNX_EditLogicalDatabase* pSheet);
  ~CNX_EditIcons() override;

  // The image's references after icons were removed: a removed icon
  // becomes -1, a later one moves down by the removed icons before it.
  static void RenumberIcons(CRouterImage& image, const std::vector<int>& removed);
  // The icons of a file, at most nMax: an icon file's icon, or the icons of
  // a program or library file's icon resources; none for a file without a
  // readable icon. The caller destroys them.
  static std::vector<HICON> ReadFileIcons(const char* lpszPath, int nMax);

  void OnAdd();
  void OnAddMultiple();
  void OnReset();
  void OnRemove();
  void OnRemoveAll();
  void OnReplace();
  void OnImport();
  void OnImportImage();
  // The click in the icon list: the affected sources and destinations.
  void ShowAffected();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CNX_IconsManager* Icons() const;
  void Changed();
  void FillList();
  // Appends the icon to the list and an item for it.
  void AppendIcon(HICON hIcon);
  int ItemCount() const;
  void EnableAdding();
  std::vector<int> SelectedItems() const;
  // The user picks one icon of a file (Add, Replace); FALSE when cancelled.
  BOOL PickIcon(CString& strPath, int& nIndex);

  std::unique_ptr<CListCtrl> m_pIconList;
  std::unique_ptr<CListCtrl> m_pSources;
  std::unique_ptr<CListCtrl> m_pDestinations;
  int m_bFirstActivation = 1;
  CRouterImage* m_pImage;
};
