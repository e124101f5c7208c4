/*
 * Runs a modeless window that lists one module's parameters and can query and set them over a
 * connection to the frame. Connect reads the frame's firmware version, and ShowModule uses it to
 * choose between LiveLoad, which fills rows with unknown values and queries them, and
 * SnapshotLoad, which takes the values from a snapshot file. Timers drive the live traffic: one
 * pair sends a query per tick, another reads replies and writes them into the rows. The rows, the
 * CParameter objects and the pending selection refer to each other, so a load stops the timers
 * before it clears anything. The window deletes itself, but not until its outstanding waits have
 * returned.
 */
#include "editor/ui/families/stravel/StravelParameterDlg.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/ui/families/stravel/StravelDetectedPage.h"
#include "editor/ui/families/stravel/StravelParameterList.h"
#include "editor/ui/families/stravel/StravelParameterSetDlg.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CStravelParameterDlg, CDialog)

namespace {

using namespace stravelparams;

// Finishes a close that came while the window waited on the frame or ran
// the set dialog.
constexpr UINT WM_PARAMETER_FINISH = WM_APP + 0x470;
constexpr COLORREF kParameterReadOnlyColor = RGB(192, 192, 192);

// Extends the common parameter list template with the status line, progress bar and buttons. "OK"
// carries IDCANCEL, so it ends in OnCancel. "Test..." overlaps the progress bar's area and is
// hidden in OnInitDialog.
const DialogTemplate& ParameterLiveTemplate() {
  using namespace dlg;
  // Built on the first call and kept for the process, so the reference handed to the CDialog
  // constructor stays valid.
  static const DialogTemplate t = [] {
    DialogTemplate d = ParameterListTemplate(CStravelParameterDlg::IDD, "Module Parameters",
                                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 79);
    for (const DialogItem& item : {LTEXT("", IDC_STATUS, 7, 124, 124, 9, SS_NOPREFIX),
                                   CONTROL("", IDC_PROGRESS, PROGRESS_CLASS, WS_BORDER, 7, 135, 124, 9),
                                   PUSHBUTTON("Test...", IDC_TEST, 82, 131, 50, 14),
                                   DEFPUSHBUTTON("OK", IDCANCEL, 139, 131, 50, 14)})
      d.items.push_back(item);
    return d;
  }();
  return t;
}

// An empty shown name matches nothing, not even another empty name, so after an empty slot the
// next module is loaded afresh.
bool IsSameParameterModule(const CString& shown, LPCTSTR lpszName) {
  return !shown.IsEmpty() && shown.CompareNoCase(lpszName != nullptr ? lpszName : "") == 0;
}

// The module a name stands for: "A+B" is the module B.
CString ParameterLookupName(LPCTSTR lpszName) {
  // The text after the first plus sign is taken: "A+B" gives "B", "A+B+C" gives "B+C", and a name
  // without a plus is returned whole.
  CString name(lpszName != nullptr ? lpszName : "");
  const int plus = name.Find('+');
  return plus >= 0 ? name.Mid(plus + 1) : name;
}

// The frame itself is no module of the definitions document: its block is
// group 0 on the frame's own slot key 0.
bool IsFrameParameterBlock(LPCTSTR lpszName, int nSlotKey) {
  // Slot keys are the slot number plus one, so key 0 belongs to slot -1. Both key and name must
  // match.
  return nSlotKey == 0 && CString(lpszName != nullptr ? lpszName : "").CompareNoCase(CStravelXML::kFrameModule) == 0;
}

}  // namespace

// Only records its arguments and maps the handlers; the connection is not opened until
// OnInitDialog. Null paths become empty strings.
CStravelParameterDlg::CStravelParameterDlg(LPCTSTR lpszSnapshotPath, CStravelRouter* pFrame,
                                           CStravelDetectedPage* pOwner)
    : CDialog(ParameterLiveTemplate()),
      m_pList(std::make_unique<CMultiColumnTreeCtrl>()),
      m_pProgress(std::make_unique<CProgressCtrl>()),
      m_pFrame(pFrame),
      m_pOwner(pOwner),
      m_pXml(std::make_unique<CStravelXML>()),
      m_strSnapshotPath(lpszSnapshotPath != nullptr ? lpszSnapshotPath : ""),
      m_pParameters(std::make_unique<CParameterManager>()) {
  m_nEditorAddress = GetEditorContext().GetPreferenceInt("EditorAddress", 0);
  MapCommand(ID_PARAM_SET, [this] { OnSetParameter(); });
  MapCommand(ID_PARAM_REFRESH, [this] { OnRefresh(); });
  MapCommand(ID_PARAM_REFRESH_ALL, [this] { OnRefreshAll(); });
  MapCommand(ID_PARAM_STOP, [this] { OnStopRefresh(); });
  MapCommand(ID_PARAM_RECONNECT, [this] { OnReconnect(); });
  // A double click takes the same route as the menu's "Set...", so OnSetParameter has to check the
  // link and the selection itself.
  MapNotify(NM_DBLCLK, IDC_LIST, [this](NMHDR*, LRESULT* pResult) {
    OnSetParameter();
    *pResult = 1;
  });
  // The close box asks, as the button does; the window goes once the
  // message comes back, never in the middle of the window system's close.
  MapMessage(WM_CLOSE, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               PostClose();
               return 0;
             }));
  // The wait count is tested again on arrival because a new wait may have begun since the message
  // was posted. Finish deletes the object, so the handler touches no member after it.
  MapMessage(WM_PARAMETER_FINISH, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               if (m_bClosing && m_nWaits == 0) Finish();
               return 0;
             }));
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpContext, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

// Finish has normally done both steps already; repeating them is harmless, since StopCycles skips
// the timers without a window and Disconnect returns without a channel.
CStravelParameterDlg::~CStravelParameterDlg() {
  StopCycles();
  Disconnect();
}

// Creates the window modeless. The object must come from new, because Finish ends with delete
// this.
BOOL CStravelParameterDlg::Create(CWnd* pParent) { return CDialog::Create(IDD, pParent); }

// True from firmware 2.2 on: 2.1 gives false, 2.2 and 3.0 give true. The numbers come from the
// version query in Connect, so the answer has no meaning before that.
bool CStravelParameterDlg::IsLiveFirmware() const { return m_nMajor > 2 || (m_nMajor == 2 && m_nMinor >= 2); }

void CStravelParameterDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROGRESS, *m_pProgress);
}

BOOL CStravelParameterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateParameterList(*this, *m_pList, "Status");
  if (CWnd* p = GetDlgItem(IDC_TEST)) p->ShowWindow(SW_HIDE);
  HideProgress();
  // Counts the connection attempt as a wait, so that a close arriving during it hides the window
  // instead of deleting the object under this call.
  ++m_nWaits;
  Connect();
  --m_nWaits;
  // Posted rather than called, because the code that is creating the window still uses it after
  // this method returns.
  if (m_bClosing) PostMessage(WM_PARAMETER_FINISH);
  return TRUE;
}

// Opens a new channel to the frame and succeeds only if the version query is answered too. On
// success m_nLinkStatus is 0 and m_pChannel is set; on failure the channel is gone and the status
// is nonzero. The other methods rely on that pairing before they send.
bool CStravelParameterDlg::Connect() {
  SetDlgItemText(IDC_STATUS, "Initializing communication...");
  m_pChannel.reset(CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(CStravelRouter::kTypeCode, this));
  auto* pStravel = dynamic_cast<CStravelInterface*>(m_pChannel.get());
  bool connected = false;
  m_nLinkStatus = -1;
  if (pStravel && m_pFrame) {
    pStravel->SetConnectionKind(GetEditorContext().GetDeviceInterfaceMode());
    // The channel's window is created before the dialog shows; it must not
    // come up with it over the labels.
    pStravel->ShowWindow(SW_HIDE);
    m_nLinkStatus = pStravel->Connect(nullptr);
    if (m_nLinkStatus == 0) {
      connected = true;
      // The editor address, flags and frame id are set ahead of the version query, which is the
      // first request sent to the frame itself.
      pStravel->SetDeviceAddress(m_nEditorAddress);
      pStravel->SetCommandFlags(4);
      pStravel->SetFrameId(m_pFrame->GetFrameID());
      m_nLinkStatus = pStravel->QueryVersionInfo(m_nMajor, m_nMinor);
      if (m_nLinkStatus == 0 && m_pChannel) {
        SetDlgItemText(IDC_STATUS, "");
        return true;
      }
    }
  }
  // Only a channel whose Connect succeeded is detached; one that never connected is just
  // destroyed.
  if (connected && m_pChannel) m_pChannel->DetachFromEngine();
  m_pChannel.reset();
  // A status of 0 means a usable link to the rest of the class, so a failure must not leave it
  // standing, for example when the cast to CStravelInterface gave null after an earlier success.
  if (m_nLinkStatus == 0) m_nLinkStatus = -1;
  SetDlgItemText(IDC_STATUS, "Communication failed...");
  return false;
}

// Leaves m_nLinkStatus as it was, so callers have to test the channel as well as the status.
void CStravelParameterDlg::Disconnect() {
  if (!m_pChannel) return;
  m_pChannel->DetachFromEngine();
  m_pChannel.reset();
}

// Ends the reply reader as well as both refresh cycles. A position of -1 means that no cycle runs.
void CStravelParameterDlg::StopCycles() {
  if (GetSafeHwnd()) {
    KillTimer(kReplyTimer);
    KillTimer(kRefreshAllTimer);
    KillTimer(kRefreshSelectionTimer);
  }
  m_nRefreshAll = -1;
  m_nRefreshSelection = -1;
  // The selection holds plain pointers to objects in m_pParameters, so it has to be emptied before
  // ClearRows removes them.
  m_refreshSelection.clear();
}

// Expects StopCycles to have run. List items, m_rowItems and parameters go together because they
// are matched by position.
void CStravelParameterDlg::ClearRows() {
  if (m_pList->GetSafeHwnd()) m_pList->DeleteAllItems();
  m_rowItems.clear();
  m_pParameters->RemoveAll();
  // Replies already queued belong to the rows just removed and are dropped with them.
  if (auto* pStravel = dynamic_cast<CStravelInterface*>(m_pChannel.get())) pStravel->ClearReplies();
}

void CStravelParameterDlg::ShowProgress(int nRange) {
  m_pProgress->SetRange32(0, nRange);
  m_pProgress->SetPos(0);
  m_pProgress->ShowWindow(SW_SHOW);
}

void CStravelParameterDlg::HideProgress() {
  if (m_pProgress->GetSafeHwnd()) m_pProgress->ShowWindow(SW_HIDE);
}

// Entry point for showing a module. It refuses while a reconnect is running, since the load would
// use the channel being replaced, and does nothing if the same module and slot are already shown.
// Slot 4, for instance, is compared as key 5.
void CStravelParameterDlg::ShowModule(LPCTSTR lpszModule, int nSlot, LPCTSTR lpszSlotText, LPCTSTR lpszVersion,
                                      LPCTSTR lpszFile) {
  if (m_nConnecting) {
    ShowMessageBox(this, kConnectingWarning, kConnectingCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (!m_pModuleHelper || m_bClosing) return;
  if (IsSameParameterModule(m_strModule, lpszModule) && m_nSlotKey == nSlot + 1) return;
  if (IsLiveFirmware()) LiveLoad(lpszModule, nSlot, lpszSlotText, lpszVersion, lpszFile);
  else SnapshotLoad(lpszModule, nSlot, lpszSlotText);
}

// Finds the module's group and TDM flag, which later address the queries and name the instance
// rows. m_nSlotKey must be set first, as the test for the frame's block reads it. On false the
// window already shows an empty slot and the caller must stop.
bool CStravelParameterDlg::TakeModule(LPCTSTR lpszModule, int nSlot) {
  const CStravelModule* pModule = m_pModuleHelper->FindModuleByName(ParameterLookupName(lpszModule));
  if (!pModule && !IsFrameParameterBlock(lpszModule, m_nSlotKey)) {
    ShowEmptySlot(nSlot, "");
    return false;
  }
  m_nGroup = pModule ? pModule->GetGroup() : 0;
  m_bTdmCard = pModule ? pModule->IsTDMCard() : FALSE;
  return true;
}

// Reads m_nSlotKey, m_strModule and m_strVersion, so they have to be final before the call.
// Without a slot text the key itself is shown.
void CStravelParameterDlg::ShowLabels(LPCTSTR lpszSlotText) {
  CString text;
  if (lpszSlotText != nullptr && *lpszSlotText != '\0') text.Format("%s ", lpszSlotText);
  else text.Format("%d ", m_nSlotKey);
  SetDlgItemText(IDC_SLOT, text);
  SetDlgItemText(IDC_MODULE, m_strModule + " ");
  SetDlgItemText(IDC_VERSION, m_strVersion + " ");
}

// Adds one parameter and its row. With a parent the label is the instance's name, otherwise the
// parameter's own. Only value rows enter m_rowItems, and TickReply depends on entry i there being
// the row of parameter i in the manager.
void CStravelParameterDlg::AddValueRow(CParameter* pParameter, int nAccess, LPCTSTR lpszText, HTREEITEM hParent,
                                       int nCount) {
  const CString label =
      hParent != nullptr ? InstanceRowName(m_nGroup, m_bTdmCard, nCount, pParameter->GetIndex()) : pParameter->GetName();
  const int position = m_pParameters->AddParameter(pParameter);
  HTREEITEM item = m_pList->InsertItem(label, hParent != nullptr ? hParent : TVI_ROOT);
  // The item remembers the parameter's position, from which SelectedDefinition gets back to the
  // object.
  m_pList->SetItemData(item, static_cast<DWORD_PTR>(position));
  m_pList->SetSubItemText(item, 1, lpszText);
  if (nAccess <= 0) {
    m_pList->SetItemColor(item, kParameterReadOnlyColor, 0);
    m_pList->SetItemColor(item, kParameterReadOnlyColor, 1);
  }
  m_rowItems.push_back(item);
}

HTREEITEM CStravelParameterDlg::AddParentRow(LPCTSTR lpszName, int nAccess) {
  HTREEITEM item = m_pList->InsertItem(lpszName, TVI_ROOT);
  // A heading has no parameter of its own; -1 marks that, and the item stays out of m_rowItems so
  // the positions there do not shift.
  m_pList->SetItemData(item, static_cast<DWORD_PTR>(-1));
  if (nAccess <= 0) m_pList->SetItemColor(item, kParameterReadOnlyColor, 0);
  return item;
}

// Builds the rows from the module's definitions with unknown values, then starts querying all of
// them. The values arrive later through TickReply.
void CStravelParameterDlg::LiveLoad(LPCTSTR lpszModule, int nSlot, LPCTSTR lpszSlotText, LPCTSTR lpszVersion,
                                    LPCTSTR lpszFile) {
  CWaitCursor wait;
  StopCycles();
  ClearRows();
  m_strModule = lpszModule != nullptr ? lpszModule : "";
  m_nSlotKey = nSlot + 1;
  if (!TakeModule(lpszModule, nSlot)) return;
  m_strVersion = lpszVersion != nullptr ? lpszVersion : "";
  // The frame's block shows the firmware version read by Connect in place of the version passed
  // in.
  if (m_nSlotKey == 0 && m_strModule.CompareNoCase(CStravelXML::kFrameModule) == 0)
    m_strVersion.Format("%d.%d", m_nMajor, m_nMinor);
  CStravelModuleHelper& own = m_pXml->GetModuleHelper();
  // Definitions of the previous module must go first, since TickReply and SelectedDefinition look
  // them up by id or name in this same helper.
  own.RemoveAllParameterDefs();
  int major = 0, minor = 0;
  if (m_pXml->ReadModuleParameters(m_strModule, major, minor, lpszFile) != 0) {
    ShowEmptySlot(nSlot, "");
    return;
  }
  ShowLabels(lpszSlotText);
  for (int d = 0; d < own.GetParameterDefCount(); ++d) {
    const CStravelParameterDef& def = *own.GetParameterDefAt(d);
    // Queries and replies identify a parameter by this id, so a definition without a positive one
    // gets no row.
    if (def.GetExtId() <= 0) continue;
    auto make = [&](int nIndex) {
      auto* p = new CParameter;
      p->SetGroup(def.GetExtId());
      p->SetName(def.GetName());
      p->SetIndex(nIndex);
      p->SetValue(-1);
      return p;
    };
    // A single parameter gets index -1 and a row at the root. One with a count of 4 gets a heading
    // and four children with indexes 0 to 3, which are queried as instances 1 to 4.
    if (def.GetCount() < 2) {
      AddValueRow(make(-1), def.GetAccess(), kUnknownValue, nullptr, def.GetCount());
      continue;
    }
    HTREEITEM parent = AddParentRow(def.GetName(), def.GetAccess());
    for (int i = 0; i < def.GetCount(); ++i) AddValueRow(make(i), def.GetAccess(), kUnknownValue, parent, def.GetCount());
    m_pList->Expand(parent, TVE_EXPAND);
  }
  if (m_pParameters->GetCount() > 0) {
    // The refresh timer sends and the reply timer receives, so both are needed. The reply timer
    // keeps running after the refresh ends, to catch late answers and serve later refreshes.
    m_nRefreshAll = 0;
    ShowProgress(m_pParameters->GetCount());
    SetTimer(kRefreshAllTimer, kTimerMs, nullptr);
    SetTimer(kReplyTimer, kTimerMs, nullptr);
  } else {
    HideProgress();
  }
}

// Fills the rows with the values stored in the snapshot file and starts no timer, as nothing has
// to be queried.
void CStravelParameterDlg::SnapshotLoad(LPCTSTR lpszModule, int nSlot, LPCTSTR lpszSlotText) {
  CWaitCursor wait;
  StopCycles();
  ClearRows();
  m_nSlotKey = nSlot + 1;
  if (!TakeModule(lpszModule, nSlot)) return;
  CStravelModuleHelper& own = m_pXml->GetModuleHelper();
  own.RemoveAllEnumerations();
  CString device, version;
  // A snapshot without this slot names no device: nothing to show either.
  if (m_pXml->ReadDeviceVersions(m_strSnapshotPath, m_nSlotKey, m_nGroup, device, version) != 0 || device.IsEmpty()) {
    ShowEmptySlot(nSlot, "");
    return;
  }
  m_strVersion = version;
  if (m_nSlotKey == 0 && device == CStravelXML::kFrameModule) m_strVersion.Format("%d.%d", m_nMajor, m_nMinor);
  int raw = 0;
  // m_strModule still names the previously loaded module here. If the snapshot names the same
  // device, the definitions already in the helper are reused; otherwise they are read again.
  if (device != m_strModule) {
    own.RemoveAllParameterDefs();
    int major = 0, minor = 0;
    if (m_pXml->ReadModuleParameters(device, major, minor, "") == 0) {
      m_strModule = device;
    } else {
      // Without definitions the name is cleared too, so the next call does not take this module as
      // already loaded.
      m_strModule.Empty();
      raw = 1;
    }
  } else if (own.GetParameterDefCount() == 0) {
    raw = 1;
  }
  own.ResolveParameterStatuses(raw);
  ShowLabels(lpszSlotText);
  for (int s = 0; s < own.GetParameterStatusCount(); ++s) {
    const CStravelParameterStatus& status = *own.GetParameterStatusAt(s);
    const CStravelParameterDef* def = own.FindParameterDef(status.GetName());
    // A stored value is shown only if a definition with the same name exists, because the row
    // needs its access right and name.
    if (status.GetExtId() <= 0 || !def) continue;
    CDWordArray values;
    CStringArray texts;
    status.GetValuesAndTexts(values, texts);
    const int count = static_cast<int>(values.GetSize());
    if (count == 0) continue;
    auto make = [&](int nIndex, int nAt) {
      auto* p = new CParameter;
      p->SetGroup(status.GetExtId());
      p->SetName(def->GetName());
      p->SetIndex(nIndex);
      // Text parameters keep 0 as their number; their content appears only in the row's second
      // column.
      p->SetValue(status.IsText() != 0 ? 0 : static_cast<int>(values[nAt]));
      return p;
    };
    // The texts may be fewer than the values; a missing one gives an empty cell instead of a read
    // past the end.
    auto text = [&](int nAt) { return nAt < texts.GetSize() ? texts[nAt] : CString(); };
    // Here the number of stored values decides the layout, not the definition's count: one value
    // makes a root row, three make a heading with children 0 to 2.
    if (count == 1) {
      AddValueRow(make(-1, 0), def->GetAccess(), text(0), nullptr, 1);
      continue;
    }
    HTREEITEM parent = AddParentRow(def->GetName(), def->GetAccess());
    for (int i = 0; i < count; ++i) AddValueRow(make(i, i), def->GetAccess(), text(i), parent, count);
    m_pList->Expand(parent, TVE_EXPAND);
  }
  HideProgress();
}

// Puts the window into its "nothing loaded" state. The loaders also use it when a module or its
// data cannot be found.
void CStravelParameterDlg::ShowEmptySlot(int nSlot, LPCTSTR lpszSlotText) {
  if (m_nConnecting) {
    ShowMessageBox(this, kConnectingWarning, kConnectingCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (m_bClosing) return;
  StopCycles();
  SetDlgItemText(IDC_STATUS, "");
  HideProgress();
  ClearRows();
  m_strModule.Empty();
  m_strVersion.Empty();
  // With group and key at -1 TickReply discards late replies for the former module, and ShowModule
  // does not mistake the empty slot for a loaded one.
  m_nGroup = -1;
  m_nSlotKey = -1;
  CString slot;
  if (lpszSlotText != nullptr && *lpszSlotText != '\0') slot.Format("%s ", lpszSlotText);
  else slot.Format("%d ", nSlot + 1);
  SetDlgItemText(IDC_MODULE, "");
  SetDlgItemText(IDC_SLOT, slot);
  SetDlgItemText(IDC_VERSION, "");
}

// ---- the refresh cycles and the reply reader

void CStravelParameterDlg::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kRefreshAllTimer: TickRefresh(true); return;
    case kRefreshSelectionTimer: TickRefresh(false); return;
    case kReplyTimer: TickReply(); return;
    default: CDialog::OnTimer(nIDEvent);
  }
}

// Handles one step of either cycle: it sends at most one query and moves on. With three
// parameters, ticks one to three query positions 0, 1 and 2, and the third also ends the cycle
// because the position has reached 3.
void CStravelParameterDlg::TickRefresh(bool bAll) {
  // A reference, so the increment and the reset to -1 below act on the member of the cycle in
  // question.
  int& position = bAll ? m_nRefreshAll : m_nRefreshSelection;
  const int count = bAll ? m_pParameters->GetCount() : static_cast<int>(m_refreshSelection.size());
  auto* pStravel = dynamic_cast<CStravelInterface*>(m_pChannel.get());
  if (position >= 0 && position < count) {
    const CParameter* p = bAll ? m_pParameters->GetParameter(position)
                               : m_refreshSelection[static_cast<std::size_t>(position)];
    if (pStravel && m_nLinkStatus == 0 && p) {
      CString status;
      status.Format("Querying %s...", p->GetName().GetString());
      SetDlgItemText(IDC_STATUS, status);
      m_pProgress->SetPos(position);
      // The frame counts instances from 1: index -1 (single parameter) and index 0 both ask for
      // instance 1, index 2 asks for instance 3.
      const int instance = p->GetIndex() == -1 ? 1 : p->GetIndex() + 1;
      m_nLinkStatus = pStravel->QueryParameter(m_nGroup, m_nSlotKey, p->GetGroup(), instance);
    }
    // Advances even when nothing was sent, so a lost link lets the cycle run out instead of
    // holding it at one position.
    ++position;
  }
  if (position >= 0 && position < count) return;
  KillTimer(bAll ? kRefreshAllTimer : kRefreshSelectionTimer);
  position = -1;
  if (!bAll) m_refreshSelection.clear();
  SetDlgItemText(IDC_STATUS, "");
  HideProgress();
}

// Takes at most one reply per tick, matches it to a parameter and updates its row. A reply that
// fits no definition or row is dropped silently.
void CStravelParameterDlg::TickReply() {
  auto* pStravel = dynamic_cast<CStravelInterface*>(m_pChannel.get());
  if (!pStravel || m_nLinkStatus != 0) return;
  int group = 0, slot = 0, id = 0, instance = 0, number = 0;
  CString text;
  if (pStravel->ReadParameterReply(&group, &slot, &id, &instance, &number, text) != 0) return;
  // A reply of another module or slot is a late one of an earlier selection.
  if (group != m_nGroup || slot != m_nSlotKey) return;
  const CStravelParameterDef* def = m_pXml->GetModuleHelper().FindParameterDefById(id);
  if (!def) return;
  // Reverses the numbering of TickRefresh: instance 3 becomes index 2, while a single parameter is
  // index -1 whatever instance the reply names.
  const int index = def->GetCount() < 2 ? -1 : instance - 1;
  CParameter* p = m_pParameters->FindParameter(id, index);
  if (!p) return;
  CString shown;
  if (def->IsParameterType2()) {
    p->SetValue(0);
    shown = text;
  } else {
    // The number arrives as raw bits; the definition extends the sign before the value is stored
    // and formatted, so negative values read correctly.
    p->SetValue(static_cast<int>(def->SignExtend(static_cast<DWORD>(number))));
    shown = def->FormatValue(p->GetValue());
  }
  // The position in the manager is also the index into m_rowItems, which leads to the list item to
  // update.
  for (int i = 0; i < m_pParameters->GetCount(); ++i)
    if (m_pParameters->GetParameter(i) == p && static_cast<std::size_t>(i) < m_rowItems.size()) {
      m_pList->SetSubItemText(m_rowItems[static_cast<std::size_t>(i)], 1, shown);
      break;
    }
}

// ---- the list's menu

void CStravelParameterDlg::OnContextMenu(CWnd* pWnd, CPoint pos) {
  // The menu appears over the list only, and only with firmware that supports live queries;
  // snapshot rows have nothing to refresh.
  if (!pWnd || pWnd->GetSafeHwnd() != m_pList->GetSafeHwnd() || !IsLiveFirmware()) return;
  const bool link = m_pChannel && m_nLinkStatus == 0;
  const bool running = IsRefreshing();
  const bool selected = m_pList->GetSelectedItem() != nullptr;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | (link ? 0 : MF_GRAYED), ID_PARAM_SET, "Set...");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | (link && selected && !running ? 0 : MF_GRAYED), ID_PARAM_REFRESH, "Refresh");
  menu.AppendMenu(MF_STRING | (link && !running ? 0 : MF_GRAYED), ID_PARAM_REFRESH_ALL, "Refresh All");
  menu.AppendMenu(MF_STRING | (running ? 0 : MF_GRAYED), ID_PARAM_STOP, "Stop Refresh");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | (link ? 0 : MF_GRAYED), ID_PARAM_RECONNECT, "Reconnect");
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

// Finds the definition behind the selected row and, if asked, the parameters it covers: all
// children for a heading, otherwise the row's own. Returns null without a selection or a matching
// definition.
const CStravelParameterDef* CStravelParameterDlg::SelectedDefinition(std::vector<CParameter*>* pTargets,
                                                                      CString* pName) const {
  HTREEITEM item = m_pList->GetSelectedItem();
  if (!item) return nullptr;
  HTREEITEM parent = m_pList->GetParentItem(item);
  // Child rows carry instance names, while definitions are found by parameter name, so the
  // heading's text is used for them.
  const CString name = m_pList->GetItemText(parent != nullptr ? parent : item);
  if (pName) *pName = name;
  if (pTargets) {
    pTargets->clear();
    auto add = [&](HTREEITEM h) {
      const auto position = static_cast<int>(m_pList->GetItemData(h));
      if (CParameter* p = m_pParameters->GetParameter(position)) pTargets->push_back(p);
    };
    if (m_pList->ItemHasChildren(item)) {
      for (HTREEITEM child = m_pList->GetChildItem(item); child; child = m_pList->GetNextSiblingItem(child)) add(child);
    } else {
      add(item);
    }
  }
  return m_pXml->GetModuleHelper().FindParameterDef(name);
}

// Opens the set dialog for the selected row; a heading sets all its instances together. A
// parameter without a definition or write access gets only the read-only message.
void CStravelParameterDlg::OnSetParameter() {
  if (!m_pChannel || m_nLinkStatus != 0 || !m_pList->GetSelectedItem()) return;
  std::vector<CParameter*> targets;
  CString name;
  const CStravelParameterDef* def = SelectedDefinition(&targets, &name);
  if (!def || def->GetAccess() <= 0) {
    CString message;
    message.Format(kReadOnly, name.GetString());
    ShowMessageBox(this, message, kSetCaption, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (targets.empty()) return;
  CStravelParameterSetDlg dlg(CStravelParameterSetDlg::kOnline, m_pFrame, this);
  dlg.SetChannel(dynamic_cast<CStravelInterface*>(m_pChannel.get()));
  dlg.SetDefinition(def);
  dlg.SetTargets(targets);
  dlg.SetModule(m_nGroup, m_nSlotKey, m_strModule);
  // With several targets the dialog starts from the first one's value.
  dlg.SetCurrentValue(targets.front()->GetValue());
  // The modal dialog runs its own message loop, in which this window can be told to close. The
  // count keeps the object and channel alive until DoModal returns.
  ++m_nWaits;
  dlg.DoModal();
  // When a close is pending, the finish message has been posted and the method leaves at once.
  if (EndWait()) return;
  // The dialog's result becomes the link status, so a failed set also stops later queries and sets
  // until a reconnect.
  m_nLinkStatus = dlg.GetSetStatus();
}

// Queries just the parameters of the selected row. Only one cycle may run at a time, as both share
// the status line and progress bar. No reply timer is started here: the one from the load or
// reconnect is still running.
void CStravelParameterDlg::OnRefresh() {
  if (!m_pChannel || m_nLinkStatus != 0 || IsRefreshing()) return;
  std::vector<CParameter*> targets;
  if (!SelectedDefinition(&targets, nullptr) || targets.empty()) return;
  m_refreshSelection = targets;
  m_nRefreshSelection = 0;
  ShowProgress(static_cast<int>(targets.size()));
  SetTimer(kRefreshSelectionTimer, kTimerMs, nullptr);
}

void CStravelParameterDlg::OnRefreshAll() {
  if (!m_pChannel || m_nLinkStatus != 0 || IsRefreshing() || m_pParameters->GetCount() == 0) return;
  m_nRefreshAll = 0;
  ShowProgress(m_pParameters->GetCount());
  SetTimer(kRefreshAllTimer, kTimerMs, nullptr);
}

// Unlike StopCycles it leaves the reply timer alone, so answers to queries already sent still
// reach their rows.
void CStravelParameterDlg::OnStopRefresh() {
  KillTimer(kRefreshAllTimer);
  KillTimer(kRefreshSelectionTimer);
  m_nRefreshAll = -1;
  m_nRefreshSelection = -1;
  m_refreshSelection.clear();
  SetDlgItemText(IDC_STATUS, "");
  HideProgress();
}

void CStravelParameterDlg::OnReconnect() {
  // Makes ShowModule and ShowEmptySlot refuse with a warning until the new connection attempt is
  // over.
  m_nConnecting = 1;
  {
    CWaitCursor wait;
    StopCycles();
    SetDlgItemText(IDC_STATUS, "");
    HideProgress();
    Disconnect();
    // Guards Connect as OnInitDialog does; the matching decrement is in EndWait at the end.
    ++m_nWaits;
    const bool connected = Connect();
    // The rows and their values are kept and are not queried again by themselves; only the reply
    // reader resumes, ready for the next refresh.
    if (!m_bClosing && connected && m_pParameters->GetCount() > 0) SetTimer(kReplyTimer, kTimerMs, nullptr);
  }
  m_nConnecting = 0;
  EndWait();
}

// ---- sizes and closing

void CStravelParameterDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // Size messages also arrive while the window is being created, before the list exists.
  if (!m_pList->GetSafeHwnd()) return;
  ApplyResizeRules(*this, TRUE);
  FitValueColumn(*m_pList);
}

// Does not call the base class, because the modeless window is hidden or destroyed by CloseNow.
void CStravelParameterDlg::OnCancel() { CloseNow(); }

// Posts the same command that a click on the button sends, so closing happens in a later message
// and not inside the caller.
void CStravelParameterDlg::PostClose() {
  if (GetSafeHwnd()) PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// Ends one wait and returns true if the window is closing, in which case the caller should do no
// more work. Only the last wait posts the finish: going from 2 to 1 posts nothing, going from 1 to
// 0 does.
bool CStravelParameterDlg::EndWait() {
  --m_nWaits;
  if (!m_bClosing) return false;
  if (m_nWaits == 0) PostMessage(WM_PARAMETER_FINISH);
  return true;
}

// May run more than once, since a hidden window can be asked to close again; the flag lets the
// timers be stopped and the owner be told a single time.
void CStravelParameterDlg::CloseNow() {
  if (!m_bClosing) {
    m_bClosing = true;
    StopCycles();
    CStravelDetectedPage* owner = m_pOwner;
    // Cleared before the callback, so nothing the owner does in it can lead back to a second
    // notification.
    m_pOwner = nullptr;
    if (owner) owner->OnDetailDialogClosed();
  }
  // Inside its own wait on the frame or under the set dialog the window
  // only hides: the channel that wait uses goes with the window, once the
  // wait has returned.
  if (m_nWaits > 0) {
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
    return;
  }
  // The object no longer exists after this call, so nothing may follow it here or in the callers.
  Finish();
}

// Must not run while a wait is open. The timers are stopped while the window still exists, the
// channel is detached next, and the window and object go last.
void CStravelParameterDlg::Finish() {
  StopCycles();
  Disconnect();
  if (GetSafeHwnd()) DestroyWindow();
  delete this;
}
