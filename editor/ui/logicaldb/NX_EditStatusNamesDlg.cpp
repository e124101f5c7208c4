/*
 * Builds and runs a sheet page that holds a grid of names below a note that can be hidden. The
 * controls are not created until the first activation with a ready sheet: OnSetActive then calls
 * Build, which reads the preferences file, makes the grid, its data source and the note, and lets
 * Layout place them. Page, grid and data source share one preferences object, so it is created
 * first and released last. It also records whether the note shows, and Layout gives the grid the
 * space that is left. The file is written at most once, while the grid window can still be
 * measured.
 */
#include "editor/ui/logicaldb/NX_EditStatusNamesDlg.h"

#include <algorithm>

#include "common/RouterImage.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/utilities/NX_IniFile.h"
#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditGridBase.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditStatusNamesGrid.h"
#include "editor/ui/logicaldb/NX_StatusNamesDataSource.h"
#include "editor/widgets/IniControlLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditStatusNamesDlg, CNX_LogicalDbPage)

namespace {

constexpr const char kNoteSection[] = "EditStatusNamesDlgPositions";

const DialogTemplate& StatusNamesTemplate() {
  static const DialogTemplate t{CNX_EditStatusNamesDlg::IDD, logicalsheet::kStatusNamesCaption, 407, 220,
                                WS_CHILD | WS_CAPTION | DS_CONTROL, {}};
  return t;
}

CString StatusNamesPreferencesPath() { return GetEditorDataFile("statname.prf"); }

}  // namespace

CNX_EditStatusNamesDlg::CNX_EditStatusNamesDlg(CRouterImage* pImage, CNX_LogicalDatabaseErrors*,
                                               CNX_EditLogicalDatabase* pSheet)
    : CNX_LogicalDbPage(StatusNamesTemplate(), pSheet, CNX_EditLogicalDatabase::kStatusNames), m_pImage(pImage) {
  MapCommand(IDC_HIDE_NOTE, &CNX_EditStatusNamesDlg::OnHideNote);
}

CNX_EditStatusNamesDlg::~CNX_EditStatusNamesDlg() {
  SavePreferences();
  // Grid, source and preferences go in this order because each was given raw pointers to the
  // objects released after it.
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
  m_pGrid.reset();
  m_pSource.reset();
  m_pPreferences.reset();
}

void CNX_EditStatusNamesDlg::SavePreferences() {
  // Both OnDestroy and the destructor come here, and m_bSaved lets only the first call write. A
  // page that was never built has no preferences and leaves the file as it was.
  if (!m_pPreferences || m_bSaved) return;
  m_bSaved = TRUE;
  // Pulls the current widths and heights out of the grid window into the preferences, so it has to
  // run before WriteFile.
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->SaveLayout();
  m_pPreferences->WriteFile(StatusNamesPreferencesPath());
}

void CNX_EditStatusNamesDlg::OnDestroy() {
  SavePreferences();
  CNX_LogicalDbPage::OnDestroy();
}

void CNX_EditStatusNamesDlg::Build() {
  m_pPreferences = std::make_unique<CNX_EditStatusNamesPreferences>();
  m_pPreferences->ReadFile(StatusNamesPreferencesPath());

  const CString layoutPath = CNX_EditLogicalDatabase::GetLayoutFilePath();
  CNX_IniFile ini(layoutPath);
  CIniControlLayout layout(layoutPath, nullptr);
  const int margin = layout.ScaleX(ini.GetInt("EditLogicalDestinationsGridPositions", "MarginX"));
  const int offset = layout.ScaleX(ini.GetInt("EditLogicalSourcesGridPositions", "OffsetY"));
  // The rectangle is kept in a member because OnSetActive moves the page back to it on later
  // activations.
  m_pSheet->GetPageRect(m_pageRect);
  m_pageRect.DeflateRect(margin, margin);
  m_pageRect.OffsetRect(0, offset);
  MoveWindow(&m_pageRect);

  CRect client;
  GetClientRect(&client);
  m_pGrid = std::make_unique<CNX_EditStatusNamesGrid>();
  // Created without WS_VISIBLE: OnSetActive shows the grid after the linked names are refreshed,
  // so it does not appear with old names.
  m_pGrid->CreateGrid(WS_CHILD, client, this, CNX_EditGridBase::kGridId);
  m_pGrid->SetPreferences(m_pPreferences.get());
  m_pGrid->SetSheet(m_pSheet);
  m_pSource = std::make_unique<CNX_StatusNamesDataSource>(m_pGrid.get(), m_pImage);
  m_pSource->SetPreferences(m_pPreferences.get());
  const int index = m_pGrid->AddDataSource(m_pSource.get());
  m_pGrid->SetDefDataSource(index);
  m_pGrid->SetGridUsingDataSource(index);
  m_pSource->SetupGrid(m_pGrid.get());
  m_pGrid->SetDataSource(m_pSource.get());

  CFont* font = GetFont();
  m_pNote = std::make_unique<CStatic>();
  // The note and its box start hidden with an empty rectangle; Layout gives them their place and
  // visibility.
  m_pNote->Create(logicalsheet::kStatusNamesNote, WS_CHILD | SS_LEFT, CRect(0, 0, 0, 0), this, IDC_NOTE);
  m_pHideNote = std::make_unique<CButton>();
  m_pHideNote->Create(logicalsheet::kHideNote, WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(0, 0, 0, 0), this,
                      IDC_HIDE_NOTE);
  if (font) {
    m_pNote->SetFont(font);
    m_pHideNote->SetFont(font);
  }
  Layout();
}

void CNX_EditStatusNamesDlg::Layout() {
  // ShowNote can come before Build, when there is nothing to place yet.
  if (!m_pGrid) return;
  CRect client;
  GetClientRect(&client);
  int top = client.top;
  const CString layoutPath = CNX_EditLogicalDatabase::GetLayoutFilePath();
  CIniControlLayout layout(layoutPath, nullptr);
  if (m_pPreferences->GetShowNote()) {
    layout.PlaceControl(kNoteSection, "StatusNamesLegendPos", "StatusNamesLegendSize", m_pNote.get(), 1);
    layout.PlaceControl(kNoteSection, "HideStatusNamesLegendPos", "HideStatusNamesLegendSize", m_pHideNote.get(), 1);
    m_pNote->ShowWindow(SW_SHOW);
    m_pHideNote->ShowWindow(SW_SHOW);
    CRect note;
    // GetWindowRect gives screen coordinates, which must be converted before the note's bottom
    // edge can serve as the grid's top.
    m_pNote->GetWindowRect(&note);
    ScreenToClient(&note);
    top = note.bottom;
  } else {
    m_pNote->ShowWindow(SW_HIDE);
    m_pHideNote->ShowWindow(SW_HIDE);
  }
  CNX_IniFile ini(layoutPath);
  top += layout.ScaleX(ini.GetInt(kNoteSection, "GridTopMargin"));
  // With a client bottom of 300 and a top of 60 the grid is 240 high; with a top of 320 the height
  // is 0 instead of -20.
  m_pGrid->MoveWindow(client.left, top, client.Width(), std::max(0, static_cast<int>(client.bottom) - top));
}

void CNX_EditStatusNamesDlg::ShowNote() {
  // The box is cleared together with the preference. If it came back checked, the next click would
  // uncheck it, and OnHideNote ignores that.
  if (m_pHideNote) m_pHideNote->SetCheck(BST_UNCHECKED);
  if (m_pPreferences) m_pPreferences->SetShowNote(TRUE);
  Layout();
}

void CNX_EditStatusNamesDlg::OnHideNote() {
  if (!m_pHideNote || m_pHideNote->GetCheck() != BST_CHECKED) return;
  m_pPreferences->SetShowNote(FALSE);
  Layout();
}

void CNX_EditStatusNamesDlg::GotoCell(int nCol, long nRow) {
  if (!m_pGrid) return;
  m_pGrid->GotoCell(nCol, nRow);
  // Lets messages queued by the move be handled before the grid is repainted.
  PumpEditorMessages();
  m_pGrid->RedrawAll();
}

BOOL CNX_EditStatusNamesDlg::OnSetActive() {
  if (!CNX_LogicalDbPage::OnSetActive()) return FALSE;
  // While the sheet is not ready m_bFirstActivation stays set, so a later activation tries to
  // build again.
  const BOOL build = m_bFirstActivation && SheetReady();
  if (build) Build();
  else if (!m_bFirstActivation) MoveWindow(&m_pageRect);
  // Has to come before the grid is shown or redrawn below, so that it paints the refreshed names.
  if (m_pImage) m_pImage->RefreshLinkedStatusNames();
  if (build) {
    m_pGrid->ShowWindow(SW_SHOW);
    m_bFirstActivation = 0;
  } else if (m_pGrid) {
    m_pGrid->RedrawAll();
  }
  return TRUE;
}

BOOL CNX_EditStatusNamesDlg::OnKillActive() {
  if (m_pGrid) m_pGrid->CloseFindDialog();
  return CNX_LogicalDbPage::OnKillActive();
}
