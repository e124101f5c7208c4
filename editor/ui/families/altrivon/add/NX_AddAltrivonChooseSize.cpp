/*
 * Writes the user's choice of size and control style straight into the router frame, so other
 * pages see it at once. Clicks reach OnHotSpotClicked as messages from the hot-spot picture, which
 * finds the size code by comparing names. OnInitDialog needs the frame set beforehand: it creates
 * the picture, loads its layout and only then selects the current size. Each activation notes the
 * size, and OnKillActive compares against that note to decide whether the matrices must go. The
 * layout is stored again while the page's window is being destroyed.
 */
#include "editor/ui/families/altrivon/add/NX_AddAltrivonChooseSize.h"

#include <cstring>

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/ui/framepages/FramePageSheet.h"
#include "editor/ui/frames/FrameHelp.h"
#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"

IMPLEMENT_DYNCREATE(CNX_AddAltrivonChooseSize, CPropertyPage)

using SizePage = CNX_AddAltrivonChooseSize;

namespace {

constexpr int kArchiveBuffer = 4096;
// The index is the frame's size code: 0 and 1 are the Morvessa sizes, 2 to 5 the Altrivon ones,
// with "Gold" at kGoldSize. The hot spots in the layout files must bear exactly these names, since
// clicks and selections are matched by text.
constexpr const char* kSizeNames[] = {"1RU", "2RU", "4RU", "6RU", "8RU", "Gold"};

const DialogTemplate& SizeTemplate() {
  using namespace dlg;
  // The picture has no entry here because OnInitDialog creates it with a rectangle that depends on
  // the frame's kind. WS_GROUP on the first radio button makes the two styles one exclusive group.
  static const DialogTemplate t{
      SizePage::IDD, "Frame Size", 404, 215, WS_CHILD | WS_CAPTION,
      {
          LTEXT("Select Altrivon Frame Size", SizePage::IDC_ALTRIVON_TITLE, 13, 13, 160, 9),
          GROUPBOX("Select Morvessa Frame Size", SizePage::IDC_MORVESSA_GROUP, 15, 40, 356, 157),
          GROUPBOX("Select Morvessa Control Style", SizePage::IDC_STYLE_GROUP, 125, 7, 144, 30),
          AUTORADIOBUTTON("Standard", SizePage::IDC_STANDARD, 143, 19, 56, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Enhanced", SizePage::IDC_ENHANCED, 204, 19, 56, 10),
      }};
  return t;
}

}  // namespace

CNX_AddAltrivonChooseSize::CNX_AddAltrivonChooseSize()
    : CPropertyPage(SizeTemplate()), m_pPicture(std::make_unique<CNX_HotSpotManager>()) {
  MapControl(BN_CLICKED, IDC_STANDARD, &SizePage::OnStandard);
  MapControl(BN_CLICKED, IDC_ENHANCED, &SizePage::OnEnhanced);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, [this](WPARAM, LPARAM lParam) -> LRESULT {
    if (const auto* pRecord = reinterpret_cast<const HotSpotSelectRecord*>(lParam)) OnHotSpotClicked(pRecord->szName);
    return 0;
  });
  // A double click goes on to the sheet's second page (index 1), as a shortcut for choosing a size
  // and moving on.
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_LBUTTONDBLCLK, [this](WPARAM, LPARAM) -> LRESULT {
    if (CPropertySheet* pSheet = GetParentSheet()) pSheet->SetActivePage(1);
    return 0;
  });
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, [](WPARAM, LPARAM lParam) -> LRESULT {
    if (auto* pRecord = reinterpret_cast<HotSpotToolTipRecord*>(lParam)) AnswerHotSpotToolTip(pRecord, pRecord->szName);
    return 0;
  });
  // These messages are answered with 0 and have no other effect on the page.
  for (UINT message : {1524u, 1525u, 1527u, 1528u, 1531u})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  // TRUE reports the help request as handled, so without a frame, or with another device type,
  // nothing is shown and the request goes no further.
  MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    if (!m_pFrame) return TRUE;
    if (m_pFrame->GetDeviceType() == kAltrivonType) return ShowFrameHelp(kAltrivonHelp);
    if (m_pFrame->GetDeviceType() == kMorvessaType) return ShowFrameHelp(kMorvessaHelp);
    return TRUE;
  });
}

CNX_AddAltrivonChooseSize::CNX_AddAltrivonChooseSize(CNX_RouterFrame* pFrame) : CNX_AddAltrivonChooseSize() {
  m_pFrame = pFrame;
}

CNX_AddAltrivonChooseSize::~CNX_AddAltrivonChooseSize() = default;

const char* CNX_AddAltrivonChooseSize::SizeName(int nCode) {
  return nCode >= 0 && nCode <= 5 ? kSizeNames[nCode] : nullptr;
}

bool CNX_AddAltrivonChooseSize::IsAltrivon() const { return m_pFrame && m_pFrame->GetDeviceType() == kAltrivonType; }

CString CNX_AddAltrivonChooseSize::GetLayoutPath() const {
  return GetEditorDataFile(IsAltrivon() ? kAltrivonLayout : kMorvessaLayout);
}

// Without a frame the page stays bare: no picture is created and no layout is read.
BOOL CNX_AddAltrivonChooseSize::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!m_pFrame) return TRUE;
  m_nSizeAtActivation = m_pFrame->GetFrameSize();
  CRect rc;
  GetClientRect(&rc);
  if (IsAltrivon()) {
    // The Morvessa controls are hidden rather than left out because both kinds of frame share one
    // dialog template.
    for (int nId : {int(IDC_MORVESSA_GROUP), int(IDC_STYLE_GROUP), int(IDC_STANDARD), int(IDC_ENHANCED)})
      GetDlgItem(nId)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_ALTRIVON_TITLE)->ShowWindow(SW_SHOW);
    rc.top += 35;
  } else {
    GetDlgItem(IDC_ALTRIVON_TITLE)->ShowWindow(SW_HIDE);
    RefreshControls();
    rc.DeflateRect(70, 90, 80, 50);
    m_pFrame->SetDetectedFrameSize(m_pFrame->GetFrameSize());
  }
  m_pPicture->Create(nullptr, "AddSize", WS_CHILD | WS_VISIBLE, rc, this, IDC_PICTURE);
  m_pPicture->ResetToolTips(SW_SHOW);
  m_pPicture->ShowWindow(SW_SHOW);
  // The hot spots must be loaded before SelectHotSpotByName can find one.
  LoadLayout();
  m_pPicture->SetEditMode(FALSE);
  // A size code without a name falls back to 4: a stored 9, for example, becomes 4 and "8RU" is
  // selected. The frame itself is changed, not just the display.
  if (!SizeName(m_pFrame->GetFrameSize())) m_pFrame->SetFrameSize(4);
  m_pPicture->SelectHotSpotByName(SizeName(m_pFrame->GetFrameSize()), TRUE, TRUE);
  return TRUE;
}

void CNX_AddAltrivonChooseSize::LoadLayout() {
  const CString background = FindProgramFile(IsAltrivon() ? kAltrivonPicture : kMorvessaPicture);
  BOOL bRead = FALSE;
  // The data folder's copy, else the shipped one, so that a damaged copy
  // does not lose the hot spots for good.
  for (const CString& path : {GetLayoutPath(), FindProgramFile(IsAltrivon() ? kAltrivonLayout : kMorvessaLayout)}) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) continue;
    try {
      CArchive ar(&file, CArchive::load, kArchiveBuffer);
      m_pPicture->Serialize(ar);
      ar.Close();
      // A record that holds no hot spot did not read back whole.
      bRead = m_pPicture->GetHotSpotList().GetCount() > 0 ? TRUE : FALSE;
    } catch (CException&) {
      // Hot spots read before the failure are dropped, so the next copy starts from an empty list.
      m_pPicture->RemoveAllHotSpots();
      bRead = FALSE;
    }
    if (bRead) break;
  }
  // The picture is set whether or not a layout was read, so the page still shows the frame heights
  // when both copies fail.
  m_pPicture->SetBackgroundImage(background);
  if (bRead) return;
  // These settings serve only when neither copy gave any hot spots.
  m_pPicture->SetEditMode(FALSE);
  m_pPicture->SetSelectionColor(kSelectionColor);
  m_pPicture->SetSelectionPenWidth(4);
  m_pPicture->SetSelectionMargin(1);
  m_pPicture->SetPaintNotify(TRUE);
}

void CNX_AddAltrivonChooseSize::SaveLayout() {
  // A page that never got a window and holds no hot spots has nothing to store; writing then would
  // replace the data-folder copy with an empty one.
  if (!m_pPicture->GetSafeHwnd() && m_pPicture->GetHotSpotList().GetCount() == 0) return;
  CFile file;
  if (!file.Open(GetLayoutPath(), CFile::modeCreate | CFile::modeWrite)) return;
  try {
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    m_pPicture->Serialize(ar);
    ar.Close();
  } catch (CException&) {
    // The layout stays as it was read.
  }
}

void CNX_AddAltrivonChooseSize::OnDestroy() {
  // Saving comes before the base class call, while the picture's window still exists.
  SaveLayout();
  CPropertyPage::OnDestroy();
}

void CNX_AddAltrivonChooseSize::OnHotSpotClicked(LPCTSTR lpszName) {
  if (!m_pFrame || !lpszName) return;
  if (IsAltrivon()) {
    // Only names for codes 2 to 5 count here; any other name leaves the size as it was.
    for (int nCode = 2; nCode <= 5; ++nCode)
      if (std::strcmp(lpszName, kSizeNames[nCode]) == 0) m_pFrame->SetFrameSize(nCode);
    auto* pSheet = dynamic_cast<CNX_FramePageSheet*>(GetParentSheet());
    const CNX_MatrixManager* pMatrices = m_pFrame->GetConfiguredMatrixManager();
    // When an existing frame is edited, OK is disabled while the frame has no matrices. The Add
    // Frame wizard is exempt, since its matrix page still follows.
    if (pSheet && !pSheet->IsAddFrameWizard() && (!pMatrices || pMatrices->GetCount() == 0)) pSheet->EnableOK(FALSE);
    return;
  }
  for (int nCode = 0; nCode <= 1; ++nCode)
    if (std::strcmp(lpszName, kSizeNames[nCode]) == 0) {
      m_pFrame->SetFrameSize(nCode);
      m_pFrame->SetDetectedFrameSize(nCode);
    }
}

// Needs a frame: the callers check m_pFrame first. A control style other than 0 or 2 leaves both
// buttons unchecked.
void CNX_AddAltrivonChooseSize::RefreshControls() {
  for (int nId : {int(IDC_MORVESSA_GROUP), int(IDC_STYLE_GROUP), int(IDC_STANDARD), int(IDC_ENHANCED)})
    GetDlgItem(nId)->ShowWindow(SW_SHOW);
  const int style = m_pFrame->GetControlStyle();
  dynamic_cast<CButton*>(GetDlgItem(IDC_STANDARD))->SetCheck(style == 0 ? BST_CHECKED : BST_UNCHECKED);
  dynamic_cast<CButton*>(GetDlgItem(IDC_ENHANCED))->SetCheck(style == 2 ? BST_CHECKED : BST_UNCHECKED);
}

void CNX_AddAltrivonChooseSize::OnStandard() {
  if (!m_pFrame) return;
  m_pFrame->SetControlStyle(0);
  RefreshControls();
}

void CNX_AddAltrivonChooseSize::OnEnhanced() {
  if (!m_pFrame) return;
  m_pFrame->SetControlStyle(2);
  RefreshControls();
}

BOOL CNX_AddAltrivonChooseSize::OnSetActive() {
  // Noted afresh on every activation, because OnKillActive judges a change against the size the
  // page was entered with.
  if (m_pFrame) m_nSizeAtActivation = m_pFrame->GetFrameSize();
  CPropertySheet* pSheet = GetParentSheet();
  if (pSheet && pSheet->IsWizard()) pSheet->SetWizardButtons(PSWIZB_NEXT);
  // The first activation is skipped because OnInitDialog has already set up the controls and the
  // selection. Later ones refresh them, as the frame may have changed while another page was
  // active.
  if (m_bActivated && m_pFrame && GetSafeHwnd()) {
    if (!IsAltrivon()) RefreshControls();
    if (const char* name = SizeName(m_pFrame->GetFrameSize())) m_pPicture->SelectHotSpotByName(name, TRUE, TRUE);
  }
  m_bActivated = true;
  return CPropertyPage::OnSetActive();
}

BOOL CNX_AddAltrivonChooseSize::OnKillActive() {
  if (!m_pFrame) return CPropertyPage::OnKillActive();
  const int nSize = m_pFrame->GetFrameSize();
  // True only when exactly one of the two sizes is Gold. Going from 5 to 3 crosses over, so the
  // matrices are removed and the detected size becomes 4; going from 2 to 4 does not, and the
  // matrices stay.
  if ((m_nSizeAtActivation == kGoldSize) != (nSize == kGoldSize)) {
    // Removing from the last index down keeps the remaining indices valid.
    if (CNX_MatrixManager* pMatrices = m_pFrame->GetConfiguredMatrixManager())
      for (int i = pMatrices->GetCount() - 1; i >= 0; --i) pMatrices->RemoveMatrix(i);
    m_pFrame->SetDetectedFrameSize(nSize == kGoldSize ? kGoldSize : 4);
    // The new size becomes the baseline, so another call without a further change leaves the
    // matrices alone.
    m_nSizeAtActivation = nSize;
  }
  // Answering No returns FALSE, which keeps the user on this page. The question comes up on each
  // attempt to leave while the style is Standard.
  if (m_pFrame->GetDeviceType() == kMorvessaType && m_pFrame->GetControlStyle() == 0 &&
      AfxMessageBox(kStandardWarning, MB_YESNO | MB_ICONWARNING) == IDNO)
    return FALSE;
  return CPropertyPage::OnKillActive();
}
