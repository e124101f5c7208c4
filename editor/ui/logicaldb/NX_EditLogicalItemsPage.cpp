/*
 * The first activation that finds the sheet ready creates the preferences, the grid and its data
 * source and wires them together; later activations move the page back into place and bring the
 * row count and counters up to date. Counter values go through one setter that repaints on a
 * change, and painting and accessibility share one decision on which counters show. On the way
 * out, the grid's layout is copied into the preferences, which are then written to disk, so saving
 * has to happen while the grid window still exists.
 */
#include "editor/ui/logicaldb/NX_EditLogicalItemsPage.h"

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/utilities/NX_IniFile.h"
#include "editor/model/logicaldb/NX_EditDatabasePreferences.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditGridBase.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditLogicalGrid.h"
#include "editor/ui/logicaldb/NX_LogicalDatabaseDataSource.h"
#include "editor/widgets/IniControlLayout.h"
#include "common/RouterImage.h"
#include "editor/widgets/NX_IconsManager.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/UiStyles.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNX_EditLogicalItemsPage, CNX_LogicalDbPage)

namespace {

constexpr const char kSourcesSection[] = "EditLogicalSourcesGridPositions";
// Both tables are indexed by the Counter enum, so their order has to follow it.
constexpr const char* kCounterKeys[] = {"NumCategoriesPos", "NumIndexesPos", "NumWarningsPos", "NumErrorsPos"};
constexpr const char* kCounterTexts[] = {logicalsheet::kNumCategories, logicalsheet::kNumIndexes,
                                         logicalsheet::kNumWarnings, logicalsheet::kNumErrors};

}  // namespace

CNX_EditLogicalItemsPage::CNX_EditLogicalItemsPage(const DialogTemplate& tmpl, int nPageIndex, const Traits& traits,
                                                   CRouterImage* pImage, CNX_DeviceList* pDevices,
                                                   CNX_LogicalDatabaseErrors* pErrors,
                                                   CNX_EditLogicalDatabase* pSheet)
    : CNX_LogicalDbPage(tmpl, pSheet, nPageIndex),
      m_pImage(pImage),
      m_pDevices(pDevices),
      m_pErrors(pErrors),
      m_traits(traits) {}

CNX_EditLogicalItemsPage::~CNX_EditLogicalItemsPage() {
  // This covers a page whose OnDestroy did not run; after an earlier save m_bSaved turns the call
  // into a no-op. The grid goes before the data source and the preferences because it was given
  // raw pointers to both.
  SavePreferences();
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
  m_pGrid.reset();
  m_pSource.reset();
  m_pPreferences.reset();
}

CString CNX_EditLogicalItemsPage::PreferencesPath() const { return GetEditorDataFile(m_traits.lpszPreferencesFile); }

COLORREF CNX_EditLogicalItemsPage::CountColor(int nCount) {
  if (nCount <= 16) return kNormalColor;
  if (nCount <= 48) return kWarningColor;
  return kErrorColor;
}

void CNX_EditLogicalItemsPage::SetCount(int nCounter, int nCount) {
  // Counts start at 0, so setting 0 on a new page neither repaints nor raises an accessibility
  // event.
  if (m_counts[nCounter] == nCount) return;
  m_counts[nCounter] = nCount;
  if (GetSafeHwnd()) {
    // The background must be erased because OnPaint draws the text transparently; without that the
    // new digits would land on top of the old ones.
    InvalidateRect(&m_counterRects[nCounter], TRUE);
    UpdateWindow();
    NotifyWinEvent(EVENT_OBJECT_REORDER, this, OBJID_CLIENT, CHILDID_SELF);
  }
}

void CNX_EditLogicalItemsPage::SetAutoGenerateCategories(int bOn) {
  if (m_pPreferences) m_pPreferences->SetAutoGenerateCategories(bOn);
}

void CNX_EditLogicalItemsPage::SetIconImageList(CImageList* pImages) {
  // Before Build there is no data source and the list is dropped here; Build fetches the list from
  // the sheet's icon host itself.
  if (!m_pSource) return;
  m_pSource->SetIconImageList(pImages);
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->RedrawAll();
}

// rect, text and colour are filled in even when the result is FALSE. Warnings and errors are
// hidden at zero, while categories and indexes show even a count of 0. An empty rect is not tested
// here, so callers check it themselves.
BOOL CNX_EditLogicalItemsPage::GetCounterLook(int nCounter, CRect& rect, CString& text, COLORREF& colour) const {
  const int count = m_counts[nCounter];
  rect = m_counterRects[nCounter];
  text.Format(kCounterTexts[nCounter], count);
  switch (nCounter) {
    case kWarnings: colour = kWarningColor; return count > 0 ? TRUE : FALSE;
    case kErrors: colour = kErrorColor; return count > 0 ? TRUE : FALSE;
    default: colour = CountColor(count); return TRUE;
  }
}

void CNX_EditLogicalItemsPage::OnPaint() {
  CPaintDC dc(this);
  CFont* old = dc.SelectObject(GetFont());
  dc.SetBkMode(TRANSPARENT);
  for (int counter = 0; counter < kCounterCount; ++counter) {
    CRect rect;
    CString text;
    COLORREF colour = kNormalColor;
    if (!GetCounterLook(counter, rect, text, colour) || rect.IsRectEmpty()) continue;
    dc.SetTextColor(colour);
    dc.DrawText(text, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  }
  dc.SelectObject(old);
}

int CNX_EditLogicalItemsPage::GetAccessibleChildCount() {
  int shown = 0;
  for (int counter = 0; counter < kCounterCount; ++counter) {
    CRect rect;
    CString text;
    COLORREF colour = kNormalColor;
    if (GetCounterLook(counter, rect, text, colour) && !rect.IsRectEmpty()) ++shown;
  }
  return shown;
}

BOOL CNX_EditLogicalItemsPage::GetAccessibleItem(int child, ACCITEM* item) {
  if (child == CHILDID_SELF) {
    item->role = ROLE_SYSTEM_PANE;
    GetWindowText(item->name);
    GetClientRect(&item->rect);
    return TRUE;
  }
  // The counters as they are painted, in order.
  for (int counter = 0, at = 0; counter < kCounterCount; ++counter) {
    CRect rect;
    CString text;
    COLORREF colour = kNormalColor;
    // The order of the tests matters: at advances only for a counter that is really painted, which
    // keeps child numbers in step with GetAccessibleChildCount. With places for all four, no
    // warnings and 2 errors, child 3 is the error counter and child 4 does not exist.
    if (!GetCounterLook(counter, rect, text, colour) || rect.IsRectEmpty() || ++at != child) continue;
    item->role = ROLE_SYSTEM_STATICTEXT;
    item->name = text;
    item->rect = rect;
    item->state = STATE_SYSTEM_READONLY;
    return TRUE;
  }
  return FALSE;
}

void CNX_EditLogicalItemsPage::PlacePage() {
  MoveWindow(&m_pageRect);
}

void CNX_EditLogicalItemsPage::LoadPreferences() {
  m_pPreferences.reset(MakePreferences());
  CFile file;
  if (!file.Open(PreferencesPath(), CFile::modeRead | CFile::shareDenyWrite)) return;
  // Reading goes into a second object, so an exception halfway through discards the partly filled
  // one and m_pPreferences keeps its defaults.
  std::unique_ptr<CNX_EditDatabasePreferences> read(MakePreferences());
  try {
    CArchive ar(&file, CArchive::load, 4096);
    read->Serialize(ar);
    ar.Close();
  } catch (CException&) {
    // A damaged file leaves the defaults.
    return;
  }
  m_pPreferences = std::move(read);
  // The sheet's switch wins over the stored one.
  m_pPreferences->SetAutoGenerateCategories(m_pSheet->GetAutoGenerateCategories());
}

void CNX_EditLogicalItemsPage::OnDestroy() {
  SavePreferences();
  CNX_LogicalDbPage::OnDestroy();
}

void CNX_EditLogicalItemsPage::SavePreferences() {
  // The preferences are null when Build never ran, and then no file is touched. The flag lets both
  // OnDestroy and the destructor call this while the work is done once.
  if (!m_pPreferences || m_bSaved) return;
  m_bSaved = TRUE;
  if (m_pGrid && m_pGrid->GetSafeHwnd()) {
    m_pGrid->SaveCurrentView();
    // This has to come before Serialize below, since it puts the grid's current sizes into the
    // object being written.
    m_pGrid->StoreLayoutInPreferences();
  }
  CFile file;
  if (!file.Open(PreferencesPath(), CFile::modeCreate | CFile::modeWrite)) return;
  try {
    CArchive ar(&file, CArchive::store, 4096);
    m_pPreferences->Serialize(ar);
    ar.Close();
  } catch (CException&) {
    // A file that cannot be written is skipped.
  }
}

// Runs once, from OnSetActive. The preferences come first because the grid and the data source are
// both handed a pointer to them.
void CNX_EditLogicalItemsPage::Build() {
  LoadPreferences();
  const CString layoutPath = CNX_EditLogicalDatabase::GetLayoutFilePath();
  CNX_IniFile ini(layoutPath);
  CIniControlLayout layout(layoutPath, nullptr);
  const char* section = m_traits.lpszSection;
  const int margin = layout.ScaleX(ini.GetInt(section, "MarginX"));
  const int offset = layout.ScaleX(ini.GetInt(m_traits.bOffsetFromSources ? kSourcesSection : section, "OffsetY"));
  m_pSheet->GetPageRect(m_pageRect);
  // The margin shrinks the page on all four sides; the offset then shifts it down without changing
  // its height.
  m_pageRect.DeflateRect(margin, margin);
  m_pageRect.OffsetRect(0, offset);
  PlacePage();

  m_pGrid.reset(MakeGrid());
  CRect client;
  GetClientRect(&client);
  // Created without WS_VISIBLE, so the grid stays hidden until its data, position and saved view
  // are set, and is shown at the end of Build.
  m_pGrid->CreateGrid(WS_CHILD, client, this, CNX_EditGridBase::kGridId);
  m_pGrid->SetPreferences(m_pPreferences.get());
  m_pSource.reset(MakeDataSource());
  m_pSource->SetPreferences(m_pPreferences.get());
  if (CNX_IconsManager* icons = m_pSheet->GetIconHost().pIcons) m_pSource->SetIconImageList(icons->GetImageList());
  // The grid refers to the source by the index returned here, so registration must precede the two
  // calls that use it.
  const int index = m_pGrid->AddDataSource(m_pSource.get());
  m_pGrid->SetDefDataSource(index);
  m_pGrid->SetGridUsingDataSource(index);
  m_pSource->SetupGrid(m_pGrid.get());
  m_pGrid->SetDataSource(m_pSource.get());

  for (int counter = 0; counter < kCounterCount; ++counter) {
    // Just the error counter can take its place from the sources' section; the other three always
    // use the page's own.
    const char* counterSection = counter == kErrors && m_traits.bErrorsFromSources ? kSourcesSection : section;
    CRect rect(0, 0, 0, 0);
    ini.GetRect(counterSection, kCounterKeys[counter], rect);
    // The layout file's rectangle is in dialog units and becomes pixels here. It starts out empty,
    // and an empty one keeps the counter from being painted.
    MapDialogRect(&rect);
    m_counterRects[counter] = rect;
  }
  const int gridTop = layout.ScaleX(ini.GetInt(section, "GridTopMargin"));
  // The grid gives up gridTop pixels at the top for the counters. The height is held at zero: a
  // client height of 100 with a margin of 120 gives 0, not -20.
  m_pGrid->MoveWindow(client.left, client.top + gridTop, client.Width(), std::max(0, client.Height() - gridTop));
  m_pGrid->RestoreCurrentView();
  m_pGrid->ShowWindow(SW_SHOW);
  m_nShownItems = ItemCount();
  m_bFirstActivation = 0;
}

BOOL CNX_EditLogicalItemsPage::OnSetActive() {
  if (!CNX_LogicalDbPage::OnSetActive()) return FALSE;
  if (m_bFirstActivation) {
    // While the sheet is not ready the flag stays set, so the next activation tries again; Build
    // clears it as its last step.
    if (SheetReady()) Build();
  } else {
    PlacePage();
    // The item count can change while another page is active, since the image is shared through
    // the sheet. Comparing it with the count last shown avoids refreshing the rows on every page
    // change.
    if (ItemCount() != m_nShownItems) {
      m_pGrid->RefreshRowCount();
      m_nShownItems = ItemCount();
    }
  }
  if (m_pImage) SetCategoryCount(m_pImage->GetCategoryNames().GetCount());
  if (SheetReady()) {
    if (m_pImage) SetIndexCount(m_pImage->GetIndexNames().GetCount());
    if (m_pSource) {
      // The recheck comes first so that the two counts read after it match the database as it is
      // now.
      m_pSource->RecheckErrors();
      SetWarningCount(m_pSource->GetWarningCount());
      SetErrorCount(m_pSource->GetErrorCount());
    }
  }
  return TRUE;
}

BOOL CNX_EditLogicalItemsPage::OnKillActive() {
  // A page without a grid yet (shown before the sheet was set up) has
  // nothing to check.
  if (!m_pGrid) return CNX_LogicalDbPage::OnKillActive();
  // The find dialog is closed before the entry is checked, so it goes away even when the page
  // refuses to be left.
  m_pGrid->CloseFindDialog();
  // An entry the grid has not accepted yet keeps the user here; the grid
  // has said why.
  if (m_pSource->GetEditing()) return FALSE;
  return CNX_LogicalDbPage::OnKillActive();
}
