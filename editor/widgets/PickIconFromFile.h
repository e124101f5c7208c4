// PickIconFromFile: the icon picker the icons page opens for "Add" and
// "Replace". The user names an icon, program or library file (typed, or
// chosen with "Browse..."), sees its icons and picks one. Our own dialog
// stands in for the shell's picker; the icons come from IconResources.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class CImageList;
class CListCtrl;

class CIconPickerDlg : public CDialog {
  DECLARE_DYNAMIC(CIconPickerDlg)
 public:
  static constexpr UINT IDD = 10062;
  static constexpr int IDC_PATH = 10063;
  static constexpr int IDC_BROWSE = 10064;
  static constexpr int IDC_ICONS = 10065;

  CIconPickerDlg(const char* lpszPath, int nIndex, CWnd* pParent = nullptr);
  ~CIconPickerDlg() override;

  const CString& GetPath() const { return m_strPath; }
  int GetIndex() const { return m_nIndex; }
  // The icons shown now.
  int GetIconCount() const { return static_cast<int>(m_icons.size()); }

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;

 private:
  void OnBrowse();
  void OnPathDone();
  // The file's icons into the list; the first selected.
  void ShowIcons();

  CString m_strPath;
  int m_nIndex;
  CString m_strShown;
  std::vector<std::string> m_icons;
  std::unique_ptr<CImageList> m_pImages;
  std::unique_ptr<CListCtrl> m_pList;
};

// Runs the picker with the path and index given; on OK writes the chosen
// file and icon index back and returns non-zero; 0 when the user cancelled
// or chose nothing, or when the chosen path does not fit in nPathSize - 1
// characters (never cut).
int PickIconFromFile(CWnd* pOwner, char* lpszPath, int nPathSize, int* pIconIndex);
