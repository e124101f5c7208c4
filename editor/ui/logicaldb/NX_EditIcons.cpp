/*
 * The button handlers change the sheet's icon manager, bring the list view into step with it, and
 * then call Changed, which passes the news on through the sheet's icon host. The page treats item
 * n of the view as icon n of the manager: FillList builds it so, AppendIcon adds at the end, and a
 * removal refills the view. Icon handles read from files belong to the handler that read them,
 * which destroys them after AppendIcon or ReplaceIcon. Removals also run RenumberIcons on the
 * working image, because its sources and destinations hold plain icon numbers that would otherwise
 * point at the wrong pictures.
 */
#include "editor/ui/logicaldb/NX_EditIcons.h"

#include <algorithm>
#include <vector>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/widgets/CloneBitmap.h"
#include "editor/widgets/IconResources.h"
#include "editor/widgets/NX_IconsManager.h"
#include "editor/widgets/PickIconFromFile.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/core/LocalPath.h"

IMPLEMENT_DYNAMIC(CNX_EditIcons, CNX_LogicalDbPage)

namespace {

using IconsPage = CNX_EditIcons;

// LVS_SORTASCENDING lets ShowAffected insert names in image order and still have them appear
// sorted.
constexpr DWORD kAffectedStyle =
    LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// The icon view carries LVS_SHAREIMAGELISTS because its image list is lent by the icon manager;
// without that style the control would destroy the list together with its own window.
const DialogTemplate& IconsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      IconsPage::IDD, logicalsheet::kIconsCaption, 407, 276, WS_CHILD | WS_CAPTION | DS_CONTROL,
      {
          LTEXT("Available Icons", IDC_STATIC, 7, 4, 120, 8),
          CONTROL("", IconsPage::IDC_ICONS, WC_LISTVIEW,
                  LVS_ICON | LVS_AUTOARRANGE | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_BORDER | WS_TABSTOP, 7,
                  14, 300, 162),
          PUSHBUTTON("Add", IconsPage::IDC_ADD, 315, 14, 85, 14, WS_TABSTOP),
          PUSHBUTTON("Add Multiple", IconsPage::IDC_ADD_MULTIPLE, 315, 32, 85, 14, WS_TABSTOP),
          PUSHBUTTON("Reset", IconsPage::IDC_RESET, 315, 50, 85, 14, WS_TABSTOP),
          PUSHBUTTON("Remove", IconsPage::IDC_REMOVE, 315, 68, 85, 14, WS_TABSTOP),
          PUSHBUTTON("Remove All", IconsPage::IDC_REMOVE_ALL, 315, 86, 85, 14, WS_TABSTOP),
          PUSHBUTTON("Replace", IconsPage::IDC_REPLACE, 315, 104, 85, 14, WS_TABSTOP),
          PUSHBUTTON("Import", IconsPage::IDC_IMPORT, 315, 122, 85, 14, WS_TABSTOP),
          PUSHBUTTON("Import Image", IconsPage::IDC_IMPORT_IMAGE, 315, 140, 85, 14, WS_TABSTOP),
          LTEXT("Affected Sources", IDC_STATIC, 7, 182, 190, 8),
          CONTROL("", IconsPage::IDC_AFFECTED_SOURCES, WC_LISTVIEW, kAffectedStyle, 7, 192, 194, 78),
          LTEXT("Affected Destinations", IDC_STATIC, 206, 182, 190, 8),
          CONTROL("", IconsPage::IDC_AFFECTED_DESTINATIONS, WC_LISTVIEW, kAffectedStyle, 206, 192, 194, 78),
      }};
  return t;
}

CString ItemText(int nIcon) {
  CString text;
  text.Format(logicalsheet::kIconItem, nIcon);
  return text;
}

// The paths a multiple-selection file box returned.
std::vector<CString> ChosenPaths(CFileDialog& dlg) {
  std::vector<CString> paths;
  POSITION pos = dlg.GetStartPosition();
  while (pos) paths.push_back(dlg.GetNextPathName(pos));
  return paths;
}

}  // namespace

CNX_EditIcons::CNX_EditIcons(CRouterImage* pImage, CNX_DeviceList*, CNX_LogicalDatabaseErrors*,
                             CNX_EditLogicalDatabase* pSheet)
    : CNX_LogicalDbPage(IconsTemplate(), pSheet, CNX_EditLogicalDatabase::kIcons),
      m_pIconList(std::make_unique<CListCtrl>()),
      m_pSources(std::make_unique<CListCtrl>()),
      m_pDestinations(std::make_unique<CListCtrl>()),
      m_pImage(pImage) {
  // The template's control identifiers reach the handlers through these maps, so a new button
  // needs both a template entry and a line here.
  MapCommand(IDC_ADD, &CNX_EditIcons::OnAdd);
  MapCommand(IDC_ADD_MULTIPLE, &CNX_EditIcons::OnAddMultiple);
  MapCommand(IDC_RESET, &CNX_EditIcons::OnReset);
  MapCommand(IDC_REMOVE, &CNX_EditIcons::OnRemove);
  MapCommand(IDC_REMOVE_ALL, &CNX_EditIcons::OnRemoveAll);
  MapCommand(IDC_REPLACE, &CNX_EditIcons::OnReplace);
  MapCommand(IDC_IMPORT, &CNX_EditIcons::OnImport);
  MapCommand(IDC_IMPORT_IMAGE, &CNX_EditIcons::OnImportImage);
  // Affected items are looked up on a click, after the view has its new selection; the zero result
  // lets the control go on with its default handling.
  MapNotify(NM_CLICK, IDC_ICONS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              ShowAffected();
              *r = 0;
            }));
}

// The windows are destroyed while their CListCtrl objects still exist. A page that was never shown
// has no list windows, hence the handle check.
CNX_EditIcons::~CNX_EditIcons() {
  for (CListCtrl* list : {m_pIconList.get(), m_pSources.get(), m_pDestinations.get()})
    if (list->GetSafeHwnd()) list->DestroyWindow();
}

void CNX_EditIcons::DoDataExchange(CDataExchange* pDX) {
  CNX_LogicalDbPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ICONS, *m_pIconList);
  DDX_Control(pDX, IDC_AFFECTED_SOURCES, *m_pSources);
  DDX_Control(pDX, IDC_AFFECTED_DESTINATIONS, *m_pDestinations);
}

// Asked of the sheet on each use and not kept, because SetIconList can put another manager in
// place during a reset. It may be null, so callers check it.
CNX_IconsManager* CNX_EditIcons::Icons() const { return m_pSheet->GetIconHost().pIcons; }

void CNX_EditIcons::Changed() {
  // The callback is optional; an unset one is skipped.
  if (m_pSheet->GetIconHost().changed) m_pSheet->GetIconHost().changed();
}

int CNX_EditIcons::ItemCount() const { return m_pIconList->GetItemCount(); }

void CNX_EditIcons::EnableAdding() {
  // With 999 items the buttons stay on, with 1000 they go off. Handlers that change the number of
  // items call this again, directly or through FillList.
  const BOOL room = ItemCount() < kMaxIcons;
  for (int id : {IDC_ADD, IDC_ADD_MULTIPLE, IDC_IMPORT})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(room);
}

// Rebuilds the view so that item number, label number and image number agree again. Without a
// manager the view ends up empty and without an image list.
void CNX_EditIcons::FillList() {
  m_pIconList->DeleteAllItems();
  CNX_IconsManager* icons = Icons();
  m_pIconList->SetImageList(icons ? icons->GetImageList() : nullptr, LVSIL_NORMAL);
  const int count = icons ? icons->GetIconCount() : 0;
  for (int i = 0; i < count; ++i) m_pIconList->InsertItem(i, ItemText(i), i);
  EnableAdding();
}

BOOL CNX_EditIcons::OnInitDialog() {
  CNX_LogicalDbPage::OnInitDialog();
  for (CListCtrl* list : {m_pSources.get(), m_pDestinations.get()}) {
    CRect rc;
    list->GetClientRect(&rc);
    // A report-style list shows no items until it has a column. The single column has no heading
    // text and takes the full client width.
    list->InsertColumn(0, "", LVCFMT_LEFT, rc.Width());
  }
  FillList();
  return TRUE;
}

BOOL CNX_EditIcons::OnSetActive() {
  if (!CNX_LogicalDbPage::OnSetActive()) return FALSE;
  if (m_bFirstActivation && SheetReady()) m_bFirstActivation = 0;
  return TRUE;
}

std::vector<int> CNX_EditIcons::SelectedItems() const {
  std::vector<int> items;
  // The search starts before the first item and continues after the last hit, so the numbers come
  // out ascending and without duplicates.
  for (int i = m_pIconList->GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_pIconList->GetNextItem(i, LVNI_SELECTED))
    items.push_back(i);
  return items;
}

// Both lists are rebuilt from the current selection, so calling this with nothing selected just
// clears them. An item has one icon number and therefore appears at most once, even when several
// icons are selected.
void CNX_EditIcons::ShowAffected() {
  m_pSources->DeleteAllItems();
  m_pDestinations->DeleteAllItems();
  if (!m_pImage) return;
  for (int icon : SelectedItems()) {
    for (int i = 0; i < m_pImage->GetSourceCount(); ++i) {
      const CLogicalSource* item = m_pImage->GetLogicalSource(i);
      if (item && item->GetIcon() == icon) m_pSources->InsertItem(m_pSources->GetItemCount(), item->GetName());
    }
    for (int i = 0; i < m_pImage->GetDestinationCount(); ++i) {
      const CLogicalDestination* item = m_pImage->GetLogicalDestination(i);
      if (item && item->GetIcon() == icon)
        m_pDestinations->InsertItem(m_pDestinations->GetItemCount(), item->GetName());
    }
  }
}

// Adds to the manager first, since the view item needs the image number it returns. A null handle
// or a negative image number adds no item, which keeps the view from showing entries without a
// picture. The caller still owns the handle.
void CNX_EditIcons::AppendIcon(HICON hIcon) {
  CNX_IconsManager* icons = Icons();
  if (!icons || !hIcon) return;
  const int image = icons->AddIcon(hIcon);
  if (image < 0) return;
  m_pIconList->InsertItem(ItemCount(), ItemText(ItemCount()), image);
}

std::vector<HICON> CNX_EditIcons::ReadFileIcons(const char* lpszPath, int nMax) {
  std::vector<HICON> icons;
  // The limit is converted to an unsigned size below, so zero and negative values must be turned
  // away here.
  if (!lpszPath || nMax <= 0) return icons;
  for (const std::string& ico : iconres::ReadIconFile(lpszPath, static_cast<std::size_t>(nMax))) {
    if (HICON icon = LoadIconFromMemory(ico.data(), ico.size())) icons.push_back(icon);
  }
  return icons;
}

// The outputs are written only after the user has confirmed; on FALSE they keep what the caller
// put in.
BOOL CNX_EditIcons::PickIcon(CString& strPath, int& nIndex) {
  // Room for any path the system opens, so a long one is never refused here.
  std::vector<char> path(static_cast<std::size_t>(MaxLocalPathLength()) + 1, '\0');
  int index = 0;
  if (!PickIconFromFile(this, path.data(), static_cast<int>(path.size()), &index)) return FALSE;
  strPath = path.data();
  nIndex = index;
  return TRUE;
}

void CNX_EditIcons::OnAdd() {
  CString path;
  int index = 0;
  if (!PickIcon(path, index)) return;
  // Reading stops at the picked icon: for index 3 at most four icons are loaded and the last one,
  // read[3], is the one wanted.
  std::vector<HICON> read = ReadFileIcons(path, index + 1);
  // The file may yield fewer icons than the index asks for; then nothing is added and the document
  // is not marked as changed.
  if (index < static_cast<int>(read.size())) {
    AppendIcon(read[static_cast<size_t>(index)]);
    Changed();
  }
  // Destroys the added icon's handle along with the ones read merely to reach it.
  for (HICON icon : read) DestroyIcon(icon);
  EnableAdding();
}

void CNX_EditIcons::OnAddMultiple() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, logicalsheet::kIconFilesFilter,
                  this);
  if (dlg.DoModal() != IDOK) return;
  for (const CString& path : ChosenPaths(dlg)) {
    std::vector<HICON> read = ReadFileIcons(path, kMaxIcons);
    // Worked out anew for each file, because the files before it have used up room. With 995 items
    // and a file of 8 icons, 5 are added; the next file then finds room for 0.
    const int room = std::max(0, kMaxIcons - ItemCount());
    const int n = std::min(static_cast<int>(read.size()), room);
    for (int i = 0; i < n; ++i) AppendIcon(read[static_cast<size_t>(i)]);
    // Covers the whole vector, including icons beyond the room that were never added.
    for (HICON icon : read) DestroyIcon(icon);
  }
  Changed();
  EnableAdding();
}

void CNX_EditIcons::OnImport() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, logicalsheet::kIconListFilter, this);
  if (dlg.DoModal() != IDOK) return;
  // The loaded list is a temporary one, released when the handler returns; its icons are copied
  // out one at a time below.
  std::unique_ptr<CNX_IconsManager> loaded(CNX_IconsManager::ReadIconFile(dlg.GetPathName()));
  if (!loaded) {
    // A file that cannot be read as an icon list changes nothing.
    AfxMessageBox(logicalsheet::kIconFileError, MB_OK | MB_ICONWARNING);
    return;
  }
  // The smaller of the file's icon count and the free room; at a full list this is 0 and the loop
  // does not run.
  const int n = std::min(loaded->GetIconCount(), std::max(0, kMaxIcons - ItemCount()));
  for (int i = 0; i < n; ++i) {
    HICON icon = loaded->ExtractIcon(i);
    AppendIcon(icon);
    // ExtractIcon can come back with null, which AppendIcon ignores, so the handle is checked
    // before it is destroyed.
    if (icon) DestroyIcon(icon);
  }
  Changed();
  EnableAdding();
}

void CNX_EditIcons::OnImportImage() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, logicalsheet::kImageFilter, this);
  if (dlg.DoModal() != IDOK) return;
  for (const CString& path : ChosenPaths(dlg)) {
    if (ItemCount() + 1 >= kMaxIcons) break;
    CCloneBitmap clone;
    HICON icon = clone.LoadIconFromImage(path);
    if (!icon) {
      // One unusable picture is reported and skipped; the remaining chosen files are still tried.
      AfxMessageBox(logicalsheet::kImageNotCompatible, MB_OK | MB_ICONWARNING);
      continue;
    }
    AppendIcon(icon);
    DestroyIcon(icon);
  }
  Changed();
  EnableAdding();
}

void CNX_EditIcons::OnReplace() {
  const std::vector<int> selected = SelectedItems();
  // An icon is replaced in place, so the target must be unambiguous; none or several selected ends
  // here with a message.
  if (selected.size() != 1) {
    AfxMessageBox(logicalsheet::kReplaceOne, MB_OK | MB_ICONWARNING);
    return;
  }
  CString path;
  int index = 0;
  if (!PickIcon(path, index)) return;
  std::vector<HICON> read = ReadFileIcons(path, index + 1);
  if (index < static_cast<int>(read.size()) && Icons()) {
    // The icon keeps its number, so the image's references stay valid and neither RenumberIcons
    // nor a refill is needed.
    Icons()->ReplaceIcon(selected.front(), read[static_cast<size_t>(index)]);
    // The picture changed inside the shared image list, where no item of the view was altered, so
    // the view has to be told to draw again.
    m_pIconList->RedrawItems(0, ItemCount() - 1);
    m_pIconList->Invalidate();
    Changed();
  }
  for (HICON icon : read) DestroyIcon(icon);
}

// Takes the numbers as they were before the removal, in any order. With 2 and 5 removed, icon 1
// stays 1, icon 2 becomes -1, icon 4 becomes 3 and icon 7 becomes 5. It must run once per removal,
// since a second run would shift the new numbers again.
void CNX_EditIcons::RenumberIcons(CRouterImage& image, const std::vector<int>& removed) {
  if (removed.empty()) return;
  auto renumber = [&](CLogicalRouterObject* item) {
    // Items without an icon keep their negative number.
    if (!item || item->GetIcon() < 0) return;
    const int icon = item->GetIcon();
    if (std::find(removed.begin(), removed.end(), icon) != removed.end()) {
      item->SetIcon(-1);
      return;
    }
    const auto below = std::count_if(removed.begin(), removed.end(), [icon](int r) { return r < icon; });
    item->SetIcon(icon - static_cast<int>(below));
  };
  for (int i = 0; i < image.GetSourceCount(); ++i) renumber(image.GetLogicalSource(i));
  for (int i = 0; i < image.GetDestinationCount(); ++i) renumber(image.GetLogicalDestination(i));
}

void CNX_EditIcons::OnRemove() {
  std::vector<int> selected = SelectedItems();
  CNX_IconsManager* icons = Icons();
  if (selected.empty() || !icons) return;
  std::sort(selected.begin(), selected.end());
  // Goes from the highest number down, because removing an icon moves the later ones. For 2 and 5,
  // icon 5 goes first and 2 still means the same icon; the other way round, 5 would by then name
  // its former neighbour.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) icons->RemoveIcon(*it);
  // The working image follows, so that every item keeps its picture.
  if (m_pImage) RenumberIcons(*m_pImage, selected);
  // The refill drops the selection, so ShowAffected afterwards empties both affected lists.
  // FillList also sets the add buttons again.
  FillList();
  ShowAffected();
  Changed();
}

void CNX_EditIcons::OnRemoveAll() {
  CNX_IconsManager* icons = Icons();
  m_pIconList->DeleteAllItems();
  if (icons) {
    std::vector<int> all;
    // Counting down keeps the remaining numbers valid; the collected numbers then turn the image's
    // references to them into -1.
    for (int i = icons->GetIconCount() - 1; i >= 0; --i) {
      icons->RemoveIcon(i);
      all.push_back(i);
    }
    if (m_pImage) RenumberIcons(*m_pImage, all);
  }
  ShowAffected();
  Changed();
  EnableAdding();
}

void CNX_EditIcons::OnReset() {
  m_pIconList->DeleteAllItems();
  const CNX_EditLogicalDatabase::IconHost& host = m_pSheet->GetIconHost();
  // SetIconList stores the manager that the host's reset returns and hands its image list to the
  // source and destination pages. It must come before FillList, which reads the manager back from
  // the sheet.
  if (host.reset) m_pSheet->SetIconList(host.reset());
  FillList();
  // The refilled list has nothing selected.
  ShowAffected();
  Changed();
}
