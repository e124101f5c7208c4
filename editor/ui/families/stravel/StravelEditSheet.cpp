/*
 * Builds the pages of the frame sheet for one mode and then stands between them, so that a page
 * reaches another only by asking the sheet. The constructor makes the pages and runs
 * InitializeFromFrame, which loads the module definitions and the snapshot's card tables, gives
 * the pages the frame and adds them as tabs. m_pages owns the pages, and the base sheet is given
 * plain pointers to them. The relays fetch a page from its slot at the moment of the call, so they
 * can be used in either mode. OnCommand raises the OK flag that the pages' data exchange reads and
 * clears.
 */
#include "editor/ui/families/stravel/StravelEditSheet.h"

#include <vector>

#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/families/stravel/StravelControlPage.h"
#include "editor/ui/families/stravel/StravelFirmwarePage.h"
#include "editor/ui/families/stravel/StravelDetectedPage.h"
#include "editor/ui/families/stravel/StravelFramePage.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CStravelEditSheet, CPropertySheet)

namespace {

using Sheet = CStravelEditSheet;

// Help topics by slot: add wizard, editing.
struct HelpTopics {
  UINT add, edit;
};
// Rows are matched to the Slot enum by position alone, so a slot that moves must take its row
// along. The matrix page (slot 1) gives 943 in the wizard and 973 when editing.
constexpr HelpTopics kHelpTopics[Sheet::kSlotCount] = {
    {940, 940},  // frame page
    {943, 973},  // matrix page
    {5, 974},    // monitor page
    {957, 957},  // detected page
    {940, 41},   // firmware page
    {942, 945},  // control page
};

// The page of a slot; slots whose pages this build lacks stay empty.
CPropertyPage* CreatePage(int nSlot, Sheet* pSheet) {
  // The caller owns the result; the constructor puts it straight into the slot's unique_ptr.
  switch (nSlot) {
    case Sheet::kFrameSlot:
      return new CStravelFramePage(pSheet);
    case Sheet::kControlSlot:
      return new CStravelControlPage(pSheet);
    case Sheet::kMatrixSlot:
      return new CStravelMatrixPage(pSheet);
    case Sheet::kMonitorSlot:
      return new CStravelMonitorPage(pSheet);
    case Sheet::kFirmwareSlot:
      return new CStravelFirmwarePage(pSheet);
    case Sheet::kDetectedSlot: {
      // This page gets its frame here because InitializeFromFrame hands the frame to the other
      // five pages but not to this one.
      auto* pPage = new CStravelDetectedPage(pSheet);
      pPage->SetFrame(pSheet->GetFrame());
      return pPage;
    }
    default:
      return nullptr;
  }
}

}  // namespace

// The XML reader is made from the frame in the initializer list, and the pages follow in the body,
// so a page constructor can already call GetFrame and GetXml on the sheet.
CStravelEditSheet::CStravelEditSheet(LPCTSTR lpszCaption, int nMode, CStravelRouter* pFrame, CWnd* pParent,
                                     UINT iSelectPage)
    : CPropertySheet(lpszCaption, pParent, iSelectPage),
      m_pFrame(pFrame),
      m_pXml(std::make_unique<CStravelXML>(pFrame)),
      m_nMode(nMode) {
  // Which slots the mode shows; the frame page only in the add wizard.
  const bool editing = nMode == kEditing;
  // A slot passed over here stays null for the life of the sheet: the frame slot when editing, the
  // detected and firmware slots in the wizard. That is why the lookups further down test for null.
  for (int nSlot = 0; nSlot < kSlotCount; ++nSlot) {
    if (nSlot == kFrameSlot && editing) continue;
    if ((nSlot == kDetectedSlot || nSlot == kFirmwareSlot) && !editing) continue;
    m_pages[nSlot].reset(CreatePage(nSlot, this));
  }
  MapMessage(WM_COMMANDHELP, &CStravelEditSheet::OnCommandHelp);
  InitializeFromFrame(pFrame);
}

// Members are destroyed in reverse order of declaration, so the XML reader goes before the pages.
// A page destructor must not use GetXml or GetModuleHelper.
CStravelEditSheet::~CStravelEditSheet() = default;

void CStravelEditSheet::InitializeFromFrame(CStravelRouter* pFrame) {
  // Set while the sheet has no window yet, since the flag is read when the sheet is created.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  CWaitCursor wait;
  // Without module definitions the sheet opens and the lookups answer nothing.
  m_pXml->LoadHelperDefinitions();
  const CString snapshot = pFrame ? pFrame->GetSnapshotFileBesideDatabase() : CString();
  // With no frame or no snapshot path the tables stay empty, and the card lookups then answer 0 or
  // an empty string.
  if (!snapshot.IsEmpty()) {
    // An unreadable snapshot leaves both tables empty.
    if (m_pXml->ReadControlAndCrosspointCards(snapshot, m_controlSlots, m_controlDevices,
                                              m_controlVersions, m_controlReserved, m_xpointSlots, m_xpointDevices,
                                              m_xpointVersions, m_xpointReserved) != 0) {
      // The eight arrays are cleared together because the lookups pair them by index; a
      // half-filled set could match a slot with another card's entry.
      for (CWordArray* p : {&m_controlSlots, &m_controlVersions, &m_controlReserved, &m_xpointSlots, &m_xpointVersions,
                            &m_xpointReserved})
        p->RemoveAll();
      m_controlDevices.RemoveAll();
      m_xpointDevices.RemoveAll();
    }
  }
  if (pFrame) {
    pFrame->GetConfiguredCards()->SyncParameterManagers();
    if (CNX_MatrixManager* pMatrices = pFrame->GetMatrixManager()) pMatrices->SetMatrixIDs();
    pFrame->CrossLinkMatrixPartners();
  }
  if (CStravelFramePage* p = GetFramePage()) p->SetFrame(pFrame);
  if (CStravelMatrixPage* p = GetMatrixPage()) p->SetFrame(pFrame);
  if (CStravelMonitorPage* p = GetMonitorPage()) p->SetFrame(pFrame);
  if (auto* p = static_cast<CStravelFirmwarePage*>(GetSlot(kFirmwareSlot))) p->SetFrame(pFrame);
  if (CStravelControlPage* p = GetControlPage()) p->SetFrame(pFrame);
  if (m_nMode == kEditing) {
    AddSlotPage(kMatrixSlot);
    AddSlotPage(kMonitorSlot);
    AddSlotPage(kDetectedSlot);
    CWinApp* app = AfxGetApp();
    // When editing, the firmware page exists and has its frame whatever the profile says; this
    // value decides just whether it becomes a tab.
    if (app && app->GetProfileInt(kProfileSection, kFirmwareKey, 0) != 0) AddSlotPage(kFirmwareSlot);
    AddSlotPage(kControlSlot);
  } else {
    AddSlotPage(kFrameSlot);
    AddSlotPage(kMatrixSlot);
    AddSlotPage(kMonitorSlot);
    AddSlotPage(kControlSlot);
  }
}

void CStravelEditSheet::AddSlotPage(int nSlot) {
  if (m_pages[nSlot]) AddPage(m_pages[nSlot].get());
}

BOOL CStravelEditSheet::OnInitDialog() {
  const BOOL bResult = CPropertySheet::OnInitDialog();
  if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW)) pApply->ShowWindow(SW_HIDE);
  // Every page is made once so that each hears OK; the last one made stays.
  int order[] = {kControlSlot, kMonitorSlot, kMatrixSlot, kFrameSlot};
  // When editing, the walk ends on the matrix page; in the wizard it ends on the frame page, which
  // therefore opens first. The index test passes over a page that exists but was not added as a
  // tab.
  for (int nSlot : order) {
    if (nSlot == kFrameSlot && IsEditing()) continue;
    CPropertyPage* pPage = m_pages[nSlot].get();
    if (pPage && GetPageIndex(pPage) >= 0) SetActivePage(pPage);
  }
  if (GetActiveIndex() >= 0) m_psh.nStartPage = static_cast<UINT>(GetActiveIndex());
  return bResult;
}

BOOL CStravelEditSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Raised before the base class handles OK, so that a data exchange started by that handling
  // already finds the flag set.
  if (LOWORD(wParam) == IDOK && HIWORD(wParam) == 0) m_nOkPressed = 1;
  return CPropertySheet::OnCommand(wParam, lParam);
}

CPropertyPage* CStravelEditSheet::GetSlot(int nSlot) const {
  // A number out of range answers null, just as an empty slot does.
  return nSlot >= 0 && nSlot < kSlotCount ? m_pages[nSlot].get() : nullptr;
}

CStravelFramePage* CStravelEditSheet::GetFramePage() const {
  // The cast relies on CreatePage making exactly this class for this slot. The same pairing holds
  // up the three getters below.
  return static_cast<CStravelFramePage*>(m_pages[kFrameSlot].get());
}

CStravelControlPage* CStravelEditSheet::GetControlPage() const {
  return static_cast<CStravelControlPage*>(m_pages[kControlSlot].get());
}

CStravelMatrixPage* CStravelEditSheet::GetMatrixPage() const {
  return static_cast<CStravelMatrixPage*>(m_pages[kMatrixSlot].get());
}

CStravelMonitorPage* CStravelEditSheet::GetMonitorPage() const {
  return static_cast<CStravelMonitorPage*>(m_pages[kMonitorSlot].get());
}

UINT CStravelEditSheet::GetHelpTopic() const {
  CPropertyPage* pActive = GetActivePage();
  // The active page is found by pointer. If none matches, the answer is the frame page's wizard
  // topic, 940, in either mode.
  for (int nSlot = 0; nSlot < kSlotCount; ++nSlot)
    if (pActive && m_pages[nSlot].get() == pActive) return IsEditing() ? kHelpTopics[nSlot].edit : kHelpTopics[nSlot].add;
  return kHelpTopics[kFrameSlot].add;
}

LRESULT CStravelEditSheet::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(GetHelpTopic(), HH_HELP_CONTEXT);
  return TRUE;
}

// ---- relays

void CStravelEditSheet::ApplyWizardPages() {
  if (CStravelControlPage* p = GetControlPage()) p->StoreToFrame();
  if (CStravelMatrixPage* p = GetMatrixPage()) p->ApplyRowsToFrame();
  if (CStravelMonitorPage* p = GetMonitorPage()) p->ApplyToFrame();
}

void CStravelEditSheet::DiscardMatrixRows(int nRefresh) {
  // Only the value 1 asks for a refresh; any other number resets without one. Matrix and monitor
  // rows are dropped together here, whereas ClearConfiguredMatrixRows leaves the monitor page
  // alone.
  const bool refresh = nRefresh == 1;
  if (CStravelMatrixPage* p = GetMatrixPage()) p->ResetRows(refresh);
  if (CStravelMonitorPage* p = GetMonitorPage()) p->ResetForFrameSize(refresh);
}

void CStravelEditSheet::ClearConfiguredMatrixRows() {
  if (CStravelMatrixPage* p = GetMatrixPage()) p->ResetRows(false);
}

void CStravelEditSheet::SetDualOutputPair(int nFirstSlot, int nSecondSlot) {
  if (CStravelMonitorPage* p = GetMonitorPage()) p->SetDualOutputPair(nFirstSlot, nSecondSlot, true);
}

void CStravelEditSheet::ClearDualOutputPair(int nFirstSlot, int nSecondSlot) {
  if (CStravelMonitorPage* p = GetMonitorPage()) p->SetDualOutputPair(nFirstSlot, nSecondSlot, false);
}

int CStravelEditSheet::CreateLinkedMonitorMatrix(int nMatrixRowId, const CWordArray& inputs, const CWordArray& outputs) {
  CStravelMonitorPage* p = GetMonitorPage();
  // Without a monitor page the answer is -1, which is no row id, so callers must test for it
  // before keeping the result.
  return p ? p->CreateLinkedMonitorMatrix(nMatrixRowId, inputs, outputs) : -1;
}

void CStravelEditSheet::RemoveLinkedMonitorMatrix(int nRowId) {
  if (CStravelMonitorPage* p = GetMonitorPage()) p->RemoveLinkedMonitorMatrix(nRowId);
}

void CStravelEditSheet::UnlinkMonitorMatrix(int nMatrixRowId) {
  if (CStravelMatrixPage* p = GetMatrixPage()) p->UnlinkMonitorMatrix(nMatrixRowId);
}

namespace {
std::vector<WORD> SlotsOf(const CWordArray& slots) {
  std::vector<WORD> v;
  for (INT_PTR i = 0; i < slots.GetSize(); ++i) v.push_back(slots[i]);
  return v;
}
}  // namespace

void CStravelEditSheet::SetMonitorInputs(int nMonitorRowId, const CWordArray& slots, int nSelect) {
  // The sense is turned round: nSelect 0 reaches the page as true, any other value as false.
  // SetMonitorOutputs does the same.
  if (CStravelMonitorPage* p = GetMonitorPage()) p->AssignInputsToRow(nMonitorRowId, SlotsOf(slots), nSelect == 0);
}

void CStravelEditSheet::SetMonitorOutputs(int nMonitorRowId, const CWordArray& slots, int nSelect) {
  if (CStravelMonitorPage* p = GetMonitorPage()) p->AssignOutputsToRow(nMonitorRowId, SlotsOf(slots), nSelect == 0);
}

void CStravelEditSheet::RefreshSlotToolTips() {
  if (CStravelMatrixPage* p = GetMatrixPage()) p->RefreshSlotToolTips();
}

void CStravelEditSheet::GetMatrixSlots(int nMatrixRowId, CWordArray& inputs, CWordArray& outputs) const {
  // Both arrays are emptied first, so a caller never reads slots left from an earlier call when
  // there is no matrix page.
  inputs.RemoveAll();
  outputs.RemoveAll();
  if (CStravelMatrixPage* p = GetMatrixPage()) p->GetRowSlots(nMatrixRowId, inputs, outputs);
}

CString CStravelEditSheet::GetMatrixName(int nMatrixRowId) const {
  CStravelMatrixPage* p = GetMatrixPage();
  return p ? p->GetRowName(nMatrixRowId) : CString();
}

int CStravelEditSheet::AllocateRowId() { return m_rowIds.AllocateID(-1); }
void CStravelEditSheet::ReserveRowId(int nId) { m_rowIds.ReserveID(nId); }

int CStravelEditSheet::ValidateMatrixRows(CString& strMessage) const {
  // The matrix page's rows once its window exists, else the frame's
  // configured matrices.
  CStravelMatrixPage* pPage = GetMatrixPage();
  // Once the page has a window its rows may differ from the frame, so they are what gets checked.
  // Before that the frame's matrices count, and a null frame is treated as having none. In that
  // branch strMessage is written only on failure.
  if (pPage && pPage->GetSafeHwnd()) return pPage->ValidateRows(strMessage);
  const CNX_MatrixManager* pMatrices = m_pFrame ? m_pFrame->GetMatrixManager() : nullptr;
  if (!pMatrices || pMatrices->GetCount() == 0) {
    strMessage = kNoMatrixMessage;
    return 0;
  }
  return 1;
}

int CStravelEditSheet::FindVersion(const CWordArray& slots, const CWordArray& versions, int nSlot) {
  // Stops at the shorter array, so unequal lengths cannot read past an end, and the first match
  // wins. With slots {2, 3} and versions {0x0301, 0x0302}, slot 3 gives 0x0302 and slot 5 gives 0,
  // which the firmware page takes as no card.
  for (INT_PTR i = 0; i < slots.GetSize() && i < versions.GetSize(); ++i)
    if (slots[i] == nSlot) return versions[i];
  return 0;
}

CString CStravelEditSheet::FindDevice(const CWordArray& slots, const CStringArray& devices, int nSlot) {
  for (INT_PTR i = 0; i < slots.GetSize() && i < devices.GetSize(); ++i)
    if (slots[i] == nSlot) return devices[i];
  return CString();
}

int CStravelEditSheet::GetControlCardVersion(int nSlot) const { return FindVersion(m_controlSlots, m_controlVersions, nSlot); }
int CStravelEditSheet::GetXpointCardVersion(int nSlot) const { return FindVersion(m_xpointSlots, m_xpointVersions, nSlot); }
CString CStravelEditSheet::GetControlCardDevice(int nSlot) const {
  return FindDevice(m_controlSlots, m_controlDevices, nSlot);
}
CString CStravelEditSheet::GetXpointCardDevice(int nSlot) const { return FindDevice(m_xpointSlots, m_xpointDevices, nSlot); }
