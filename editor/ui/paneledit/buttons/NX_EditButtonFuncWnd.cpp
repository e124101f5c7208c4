/*
 * Makes the editor window for one key function and runs the steps the derived editors share.
 * CreateButtonFunctionEditor picks the class by function code, hands over the data and only then
 * creates the window, because OnCreate at once runs CreateControls, LoadValues and PlaceControls
 * in that order. The controls are children of the dialog, not of the editor window; m_controls
 * owns them and records their layout key and whether they were given a place. ShowControl and
 * ShowPlacedControls go by that flag, so a control without a place stays hidden.
 */
#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/NX_IniFile.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/paneledit/buttons/NX_AlarmIOButtonEdit.h"
#include "editor/ui/paneledit/buttons/NX_EditBreakAwayButton.h"
#include "editor/ui/paneledit/buttons/NX_EditCategoryButton.h"
#include "editor/ui/paneledit/buttons/NX_EditChopButton.h"
#include "editor/ui/paneledit/buttons/NX_EditCommandButton.h"
#include "editor/ui/paneledit/buttons/NX_EditDestinationButton.h"
#include "editor/ui/paneledit/buttons/NX_EditDualDestsFunctionButn.h"
#include "editor/ui/paneledit/buttons/NX_EditFunctionButton.h"
#include "editor/ui/paneledit/buttons/NX_EditPageButn.h"
#include "editor/ui/paneledit/buttons/NX_EditPanelStatusButton.h"
#include "editor/ui/paneledit/buttons/NX_EditRouterTake.h"
#include "editor/ui/paneledit/buttons/NX_EditSalvoButton.h"
#include "editor/ui/paneledit/buttons/NX_EditSourceButton.h"
#include "editor/widgets/IconCombo.h"
#include "editor/widgets/IniControlLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditButtonFuncWnd, CWnd)

namespace {

constexpr int kFunctionCodes = 40;
// Where a control sits until the layout file places it.
const CRect kProvisional(5, 5, 25, 25);

// A function-local static is initialised on first use, so a creator can be registered even during
// the static initialisation of another unit.
CNX_EditButtonFuncWnd::EditorCreator& ParametricCreator() {
  static CNX_EditButtonFuncWnd::EditorCreator creator = nullptr;
  return creator;
}

// The editor class of a function code; null for codes without one.
CNX_EditButtonFuncWnd* MakeEditor(int nCode, int nKind) {
  // Several codes share one class. Codes 5 and 38 fall through to the default and have no editor.
  switch (nCode) {
    case 1: case 17: case 19:
      return new CNX_EditSourceButton;
    case 2:
      return new CNX_EditDestinationButton;
    case 3: case 18: case 20:
      return new CNX_EditRouterTake;
    case 4:
      return new CNX_EditSalvoButton;
    case 6:
      return new CNX_EditCommandButton;
    case 7: case 8: case 11: case 12: case 21: case 22: case 23: case 24: case 25: case 34: case 35: case 36:
    case 37:
      return new CNX_EditFunctionButton;
    case 9: case 10: case 27: case 28: case 29:
      return new CNX_EditDualDestsFunctionButn(nKind);
    case 13:
      return new CNX_EditPanelStatusButton;
    case 14: case 15:
      return new CNX_EditBreakAwayButton;
    case 16:
      return new CNX_EditCategoryButton;
    case 26:
      return new CNX_EditPageButn;
    case 30: case 31: case 32:
      return new CNX_AlarmIOButtonEdit(nKind);
    case 33:
      // Code 33 has an editor only while a creator is registered. The creator must return an
      // object made with new, as CreateButtonFunctionEditor deletes it when its window cannot be
      // created.
      return ParametricCreator() ? ParametricCreator()(nKind) : nullptr;
    case 39:
      return new CNX_EditChopButton;
    default:
      return nullptr;
  }
}

}  // namespace

CNX_EditButtonFuncWnd::EditorCreator CNX_EditButtonFuncWnd::RegisterParametricEditor(EditorCreator creator) {
  // The former creator is read before it is overwritten, so a caller can put it back later.
  // Registering null leaves code 33 without an editor.
  EditorCreator previous = ParametricCreator();
  ParametricCreator() = creator;
  return previous;
}

CNX_EditButtonFuncWnd::CNX_EditButtonFuncWnd() {
  // The bits are indexed by function code, and 40 of them leave room for the highest code, 39.
  m_allowed.Create(kFunctionCodes);
  // The count is taken once, here, and later bounds SetDestinationTagSet. A negative count gives
  // an empty set, and the loop there does not run.
  m_nDestinationCount = GetEditorContext().GetDestinationCount();
  m_destinations.Create(m_nDestinationCount < 0 ? 0 : m_nDestinationCount);
}

CNX_EditButtonFuncWnd::~CNX_EditButtonFuncWnd() {
  // The controls live on the dialog: they go before the editor window.
  for (Placed& placed : m_controls) {
    // Destroying the editor window would not take these along, since their parent is the dialog.
    // The test skips controls whose window is already gone, as when the dialog was destroyed
    // first.
    if (placed.pControl && placed.pControl->IsWindowCreated()) placed.pControl->DestroyWindow();
  }
  m_controls.clear();
  if (IsWindowCreated()) DestroyWindow();
}

void CNX_EditButtonFuncWnd::SetTagSet(const CNXTag& allowed) { m_allowed.CopyBits(allowed); }

void CNX_EditButtonFuncWnd::SetDestinationTagSet(const CNXTag& destinations) {
  // Bits are only added, so a destination set by an earlier call stays set. Both sizes bound the
  // loop: with 8 destinations here and 12 bits given, bits 0 to 7 are read.
  for (int n = 0; n < m_nDestinationCount && n < destinations.GetBitCount(); ++n)
    if (destinations.TestBit(n)) m_destinations.SetBit(n);
}

void CNX_EditButtonFuncWnd::SetIniFilePath(LPCTSTR lpszPath) { m_strIniPath = lpszPath ? lpszPath : ""; }

// The object this is called on acts as a template: its kind, tag sets and level count go to the
// new editor. Null comes back for a missing definition, a code without an editor or a window that
// could not be created; otherwise the caller owns the result. The definition must outlive the
// editor, whose handlers keep writing to it through the pointer.
CNX_EditButtonFuncWnd* CNX_EditButtonFuncWnd::CreateButtonFunctionEditor(CDialog* pDialog, const RECT& rect,
                                                                         CNX_ButtonDefinition* pDefinition,
                                                                         LPCTSTR lpszIniPath,
                                                                         CNX_AlarmInfoList* pAlarms,
                                                                         CNX_Parametric* pRules, BOOL bNew) const {
  if (!pDefinition) return nullptr;
  const int nCode = pDefinition->GetFunctionCode();
  if (nCode < 1 || nCode > 39) return nullptr;
  CNX_EditButtonFuncWnd* pEditor = MakeEditor(nCode, m_nKind);
  if (!pEditor) return nullptr;
  pEditor->SetKind(m_nKind);
  pEditor->SetNewFlag(bNew);
  // Only the editors of two destinations get the usable destinations, and
  // only the breakaway editor the level count.
  if (nCode == 9 || nCode == 10 || (nCode >= 27 && nCode <= 32)) pEditor->SetDestinationTagSet(m_destinations);
  if (nCode == 14 || nCode == 15) pEditor->SetLevelCount(m_nLevelCount);
  pEditor->SetTagSet(m_allowed);
  pEditor->SetIniFilePath(lpszIniPath);
  pEditor->SetButtonDefinition(pDefinition);
  pEditor->SetAlarmInfoList(pAlarms);
  pEditor->SetParametric(pRules);
  // Create sends WM_CREATE before it returns, so OnCreate runs inside this call and needs what the
  // setters above have stored. A setter moved below this line would come too late for the controls
  // and their values.
  if (!pEditor->Create(nullptr, "", WS_CHILD, rect, pDialog, kEditorID)) {
    delete pEditor;
    return nullptr;
  }
  // The editor window only holds the controls' layout: hidden for good, also
  // when it is made before the dialog first shows (it lies over the
  // controls).
  pEditor->ShowWindow(SW_HIDE);
  return pEditor;
}

int CNX_EditButtonFuncWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pDialog = dynamic_cast<CDialog*>(GetParent());
  // Without a dialog as parent or without a definition the window is still created, but it gets no
  // controls.
  if (!m_pDialog || !m_pDefinition) return 0;
  // LoadValues fills the controls through pointers stored here, so creation comes first. Placing
  // comes last, so that the controls are filled before they are shown.
  CreateControls();
  // Controls share ids with this window (500): they come first in the
  // dialog's order, so the dialog finds them by id.
  SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  LoadValues();
  PlaceControls();
  return 0;
}

void CNX_EditButtonFuncWnd::SetTabOrder(CWnd* pAfter, CWnd* pBefore) {
  // Tab order in a dialog follows the z-order of its children, so each control is inserted right
  // behind the previous one. For controls A and B the result is pAfter, A, B, pBefore. Without any
  // tab control, pBefore directly follows pAfter.
  CWnd* pPrevious = pAfter;
  for (Placed& placed : m_controls) {
    if (!placed.bTab) continue;
    placed.pControl->SetWindowPos(pPrevious, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    pPrevious = placed.pControl.get();
  }
  if (pBefore && pPrevious) pBefore->SetWindowPos(pPrevious, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CNX_EditButtonFuncWnd::UpdateContents(UINT, CWnd*, BOOL) {}

void CNX_EditButtonFuncWnd::ShowControls() {}

void CNX_EditButtonFuncWnd::ApplyFont(CWnd* pControl) {
  // A control created at run time does not pick up the dialog's font by itself.
  if (m_pDialog && pControl) pControl->SetFont(m_pDialog->GetFont(), TRUE);
}

CComboBox* CNX_EditButtonFuncWnd::AddCombo(UINT nID, const char* lpszKey, DWORD dwStyle, bool bShow) {
  auto pCombo = std::make_unique<CComboBox>();
  // The fixed style lacks WS_VISIBLE, as in the other Add methods, so the control stays unseen
  // until PlaceControls finds a place for it.
  pCombo->Create(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | dwStyle, kProvisional, m_pDialog, nID);
  return AddControl(std::move(pCombo), lpszKey, bShow, true);
}

CIconCombo* CNX_EditButtonFuncWnd::AddIconCombo(UINT nID, const char* lpszKey) {
  auto pCombo = std::make_unique<CIconCombo>();
  // Without CBS_SORT the rows keep the order in which they were added. The alarm editor depends on
  // this when it uses a row index as a source or destination number.
  pCombo->Create(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, kProvisional, m_pDialog,
                 nID);
  if (m_pDialog) pCombo->SetTextFont(m_pDialog->GetFont());
  return AddControl(std::move(pCombo), lpszKey, true, true);
}

CButton* CNX_EditButtonFuncWnd::AddButton(const char* lpszText, UINT nID, DWORD dwStyle, const char* lpszKey,
                                          bool bShow, bool bTab) {
  auto pButton = std::make_unique<CButton>();
  pButton->Create(lpszText, WS_CHILD | dwStyle | (bTab ? WS_TABSTOP : 0), kProvisional, m_pDialog, nID);
  // A radio button of a group is chained in order without its own stop.
  return AddControl(std::move(pButton), lpszKey, bShow, true);
}

CStatic* CNX_EditButtonFuncWnd::AddStatic(const char* lpszText, UINT nID, const char* lpszKey, bool bShow,
                                          DWORD dwStyle) {
  auto pStatic = std::make_unique<CStatic>();
  pStatic->Create(lpszText, WS_CHILD | dwStyle, kProvisional, m_pDialog, nID);
  // The final false keeps labels out of the chain built by SetTabOrder.
  return AddControl(std::move(pStatic), lpszKey, bShow, false);
}

CEdit* CNX_EditButtonFuncWnd::AddEdit(UINT nID, const char* lpszKey, int nLimit, DWORD dwStyle, bool bShow) {
  auto pEdit = std::make_unique<CEdit>();
  pEdit->Create(WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | dwStyle, kProvisional, m_pDialog, nID);
  // The limit applies to what the user enters; text set by the program may be longer.
  if (nLimit > 0) pEdit->LimitText(nLimit);
  return AddControl(std::move(pEdit), lpszKey, bShow, true);
}

CSpinButtonCtrl* CNX_EditButtonFuncWnd::AddSpin(UINT nID, const char* lpszKey, DWORD dwStyle, bool bShow) {
  auto pSpin = std::make_unique<CSpinButtonCtrl>();
  pSpin->Create(WS_CHILD | dwStyle, kProvisional, m_pDialog, nID);
  return AddControl(std::move(pSpin), lpszKey, bShow, true);
}

void CNX_EditButtonFuncWnd::PlaceControls() {
  if (!m_pDialog) return;
  CIniControlLayout layout(m_strIniPath, m_pDialog);
  CNX_IniFile* pIni = layout.GetIniFile();
  for (Placed& placed : m_controls) {
    // A null key marks a control that the derived class places itself in PlaceMore.
    if (!placed.lpszKey) continue;
    // The key "NameText", for example, is looked up as "NameTextPos" and "NameTextSize".
    const CString posKey = CString(placed.lpszKey) + "Pos";
    const CString sizeKey = CString(placed.lpszKey) + "Size";
    // A control the file does not place stays hidden rather than pile up
    // in the corner.
    char buffer[64] = {0};
    // Only the presence of both values counts here; the text read into the buffer is not used.
    placed.bPlaced = pIni && pIni->GetString(GetSection(), posKey, buffer, sizeof buffer) > 0 &&
                     pIni->GetString(GetSection(), sizeKey, buffer, sizeof buffer) > 0;
    if (!placed.bPlaced) continue;
    // With bShow false the control gets its position but remains hidden. It still counts as
    // placed, so ShowControl can show it later without a new layout.
    layout.PlaceControl(GetSection(), posKey, sizeKey, placed.pControl.get(), placed.bShow ? 1 : 0);
  }
  // This also runs when there is no layout file, so an override must check GetIniFile for null
  // itself.
  PlaceMore(layout);
}

void CNX_EditButtonFuncWnd::ShowPlacedControls() {
  for (Placed& placed : m_controls) {
    // bShow is not consulted, so placed controls that started hidden appear as well.
    if (placed.bPlaced) placed.pControl->ShowWindow(SW_SHOW);
  }
}

void CNX_EditButtonFuncWnd::ShowControl(CWnd* pControl, bool bShow) {
  for (Placed& placed : m_controls) {
    if (placed.pControl.get() == pControl) {
      // A request to show a control without a place hides it instead. A pointer that is not in
      // m_controls changes nothing.
      pControl->ShowWindow(bShow && placed.bPlaced ? SW_SHOW : SW_HIDE);
      return;
    }
  }
}

void CNX_EditButtonFuncWnd::MarkPlaced(CWnd* pControl) {
  for (Placed& placed : m_controls) {
    // Needed for controls positioned by PlaceMore, which PlaceControls skipped and therefore left
    // unmarked.
    if (placed.pControl.get() == pControl) placed.bPlaced = true;
  }
}

void CNX_EditButtonFuncWnd::FillSources(CIconCombo& list) const {
  const CNX_EditorContext& ctx = GetEditorContext();
  const int nCount = ctx.GetSourceCount();
  // Redrawing is off while rows are added, so a long list is not repainted for each of them.
  list.SetRedraw(FALSE);
  for (int n = 0; n < nCount; ++n) {
    CString name;
    ctx.GetSourceName(n, name);
    // A row is added even when the name stays empty, so that the row index remains equal to the
    // source number.
    list.AddIcon(nullptr, name);
  }
  list.SetRedraw(TRUE);
}

void CNX_EditButtonFuncWnd::FillDestinations(CIconCombo& list) const {
  const CNX_EditorContext& ctx = GetEditorContext();
  const int nCount = ctx.GetDestinationCount();
  list.SetRedraw(FALSE);
  for (int n = 0; n < nCount; ++n) {
    CString name;
    ctx.GetDestinationName(n, name);
    // Row and destination number must match here too; leaving out an unnamed destination would
    // shift all later ones.
    list.AddIcon(nullptr, name);
  }
  list.SetRedraw(TRUE);
}

void CNX_EditButtonFuncWnd::SelectEntry(CComboBox& list, int nIndex) {
  // An index of -1 clears the selection. In a list of 10 rows, 9 selects the last row, while 10
  // leaves nothing selected.
  list.SetCurSel(nIndex >= 0 && nIndex < list.GetCount() ? nIndex : -1);
}

bool CNX_EditButtonFuncWnd::HasForbiddenNameCharacter(const CString& text, bool bControls) {
  for (int i = 0; i < text.GetLength(); ++i) {
    // The cast matters where char is signed: the byte 0xE9 would read as -23 and miss the test for
    // 128 and above.
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    // Control characters below 32 are refused only with bControls set; the other tests apply
    // either way.
    if (ch == '~' || ch == '\\' || ch >= 128 || (bControls && ch < 32)) return true;
  }
  return false;
}
