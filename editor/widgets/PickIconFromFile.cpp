/*
 * Runs a modal dialog that lists the icons of one file and writes the chosen path and index to the
 * caller's variables. Opening the dialog, leaving the path box, browsing and pressing OK all go
 * through ShowIcons, which reads the box and refills the list when the path differs from the one
 * shown. m_strShown names the file the list belongs to, so the path and index that OnOK stores
 * match each other. PickIconFromFile touches the caller's variables only after OK and a length
 * check.
 */
#include "editor/widgets/PickIconFromFile.h"

#include <cstring>

#include "editor/widgets/IconResources.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CIconPickerDlg, CDialog)

namespace {

constexpr const char kFilter[] = "Icon Files (*.ico; *.exe; *.dll)|*.ico; *.exe; *.dll|All Files (*.*)|*.*||";

const DialogTemplate& PickerTemplate() {
  using namespace dlg;
  using D = CIconPickerDlg;
  // LVS_SHAREIMAGELISTS leaves the image list to m_pImages; without it the list control would
  // destroy that list along with its own window.
  static const DialogTemplate t{
      D::IDD, "Change Icon", 260, 170, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Look for icons in this file:", IDC_STATIC, 7, 7, 200, 8),
          EDITTEXT(D::IDC_PATH, 7, 18, 190, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          PUSHBUTTON("Browse...", D::IDC_BROWSE, 203, 17, 50, 14, WS_TABSTOP),
          LTEXT("Select an icon from the list below:", IDC_STATIC, 7, 36, 200, 8),
          CONTROL("", D::IDC_ICONS, WC_LISTVIEW,
                  LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | LVS_SHAREIMAGELISTS | WS_BORDER |
                      WS_TABSTOP,
                  7, 47, 246, 94),
          DEFPUSHBUTTON("OK", IDOK, 147, 149, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 203, 149, 50, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CIconPickerDlg::CIconPickerDlg(const char* lpszPath, int nIndex, CWnd* pParent)
    : CDialog(PickerTemplate(), pParent),
      m_strPath(lpszPath ? lpszPath : ""),
      m_nIndex(nIndex),
      m_pImages(std::make_unique<CImageList>()),
      m_pList(std::make_unique<CListCtrl>()) {
  MapCommand(IDC_BROWSE, &CIconPickerDlg::OnBrowse);
  MapControl(EN_KILLFOCUS, IDC_PATH, &CIconPickerDlg::OnPathDone);
}

CIconPickerDlg::~CIconPickerDlg() {
  // The window goes while its CListCtrl and the image list it draws from still exist; both are
  // members and die after this body.
  if (m_pList->GetSafeHwnd()) m_pList->DestroyWindow();
}

BOOL CIconPickerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pList->SubclassDlgItem(IDC_ICONS, this);
  m_pImages->Create(32, 32, ILC_COLOR32 | ILC_MASK, 8, 8);
  m_pList->SetImageList(m_pImages.get(), LVSIL_NORMAL);
  // The box holds a file path: typed or chosen, it keeps the file system's bytes.
  SetPathEntry(GetDlgItem(IDC_PATH));
  SetDlgItemText(IDC_PATH, m_strPath);
  ShowIcons();
  // ShowIcons has already selected icon 0, and this moves the single selection to the caller's
  // index. Index 5 in a file of 3 icons is out of range, so icon 0 stays selected.
  if (m_nIndex >= 0 && m_nIndex < GetIconCount())
    m_pList->SetItemState(m_nIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  return TRUE;
}

void CIconPickerDlg::ShowIcons() {
  CString path;
  GetDlgItemText(IDC_PATH, path);
  // Leaving the box and then pressing OK comes here twice for one path; returning early keeps the
  // user's selection, which a refill would reset to icon 0. A path that gave no icons is read
  // again each time.
  if (path == m_strShown && !m_icons.empty()) return;
  m_strShown = path;
  m_pList->DeleteAllItems();
  m_pImages->DeleteImageList();
  m_pImages->Create(32, 32, ILC_COLOR32 | ILC_MASK, 8, 8);
  m_pList->SetImageList(m_pImages.get(), LVSIL_NORMAL);
  m_icons = iconres::ReadIconFile(path, iconres::kMaxIcons);
  for (std::size_t i = 0; i < m_icons.size(); ++i) {
    HICON icon = LoadIconFromMemory(m_icons[i].data(), m_icons[i].size());
    // An icon that cannot be loaded still gets an item, with image -1, so item numbers stay equal
    // to positions in m_icons.
    const int image = icon ? m_pImages->Add(icon) : -1;
    if (icon) DestroyIcon(icon);
    const int item = m_pList->InsertItem(static_cast<int>(i), "", image);
    // The icons show no text: a reader hears their numbers in the file.
    CString name;
    name.Format("Icon %d", static_cast<int>(i));
    m_pList->SetItemAccessibleName(item, name);
  }
  if (!m_icons.empty()) m_pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CIconPickerDlg::OnPathDone() { ShowIcons(); }

void CIconPickerDlg::OnBrowse() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter, this);
  if (dlg.DoModal() != IDOK) return;
  SetDlgItemText(IDC_PATH, dlg.GetPathName());
  // Setting the text raises no EN_KILLFOCUS, so the list is refilled here.
  ShowIcons();
}

void CIconPickerDlg::OnOK() {
  // Enter in the path box presses OK without moving the focus, so the list may still show the
  // previous path.
  ShowIcons();
  const int selected = m_pList->GetNextItem(-1, LVNI_SELECTED);
  // A file without icons, or no icon chosen: the dialog stays.
  if (selected < 0) return;
  m_strPath = m_strShown;
  m_nIndex = selected;
  CDialog::OnOK();
}

int PickIconFromFile(CWnd* pOwner, char* lpszPath, int nPathSize, int* pIconIndex) {
  if (!lpszPath || nPathSize <= 0 || !pIconIndex) return 0;
  CIconPickerDlg dlg(lpszPath, *pIconIndex, pOwner);
  if (dlg.DoModal() != IDOK) return 0;
  // A cut path would name another file: one that does not fit is refused.
  const std::size_t length = std::strlen(dlg.GetPath());
  // The terminator needs a place too: a size of 260 takes 259 characters and refuses 260.
  if (length >= static_cast<std::size_t>(nPathSize)) return 0;
  std::memcpy(lpszPath, dlg.GetPath(), length + 1);
  *pIconIndex = dlg.GetIndex();
  return 1;
}
