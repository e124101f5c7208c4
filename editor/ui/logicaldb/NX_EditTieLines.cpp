/*
 * Lists the connections between frames and lets the user add, replace, delete and adjust them. The
 * connections manager holds the working set, and Relist fills the list with copies of it, so a
 * change made to a row must also be made in the manager. Adding, editing and deleting change the
 * manager, then rebuild its remote inputs and refill the list under a progress window. Connections
 * are first loaded by Fill, at the first activation with a ready sheet, and CommitThreads does
 * nothing before that. A commit also ends editing: it clears m_bEditable and marks the changed
 * frames for download.
 */
#include "editor/ui/logicaldb/NX_EditTieLines.h"

#include <algorithm>

#include "editor/base/utilities/NX_IniFile.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielineconnections/NX_TieLineProgress.h"
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/tielines/NX_AddTieLinesDlg.h"
#include "editor/ui/tielines/NX_EditTieLineAdvDlg.h"
#include "editor/ui/tielines/NX_EditTieLineDlg.h"
#include "editor/ui/tielines/NX_EditTieLineTimeout.h"
#include "editor/ui/tielines/NX_TieLineConnectionSortedList.h"
#include "editor/ui/tielines/NX_TielineAdvDlg.h"
#include "editor/widgets/IniControlLayout.h"
#include "platform/core/Collections.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/win/MessageLoop.h"

IMPLEMENT_DYNAMIC(CNX_EditTieLines, CNX_LogicalDbPage)

namespace {

// The section of the layout file whose margins place the grid pages.
constexpr const char kGridSection[] = "EditLogicalSourcesGridPositions";

// The progress window over the page while a change to the threads updates
// the routes: "Meshline", "Updating Routes...", holding the mouse until it
// closes so that nothing is clicked while the remote inputs are rebuilt.
class RouteUpdateProgress {
 public:
  explicit RouteUpdateProgress(CWnd* pPage)
      : m_wnd(CNX_PollProgressWnd::IDR_SEARCH_ANIMATION, FALSE, pPage) {
    // When the window cannot start, the mouse is not captured; the destructor still runs, and its
    // capture test covers that case.
    if (!m_wnd.Start(pPage, nullptr)) return;
    m_wnd.SetWindowText(logicalsheet::kTieLinesCaption);
    m_wnd.SetStatusText(logicalsheet::kUpdatingRoutes);
    m_wnd.UpdateWindow();
    m_wnd.SetCapture();
  }
  ~RouteUpdateProgress() {
    // Another window may have taken the capture in the meantime, and it must not lose it here.
    if (CWnd::GetCapture() == &m_wnd) ReleaseCapture();
    m_wnd.Close();
  }
  RouteUpdateProgress(const RouteUpdateProgress&) = delete;
  RouteUpdateProgress& operator=(const RouteUpdateProgress&) = delete;

 private:
  CNX_PollProgressWnd m_wnd;
};

// The progress window of the commit, "Optimizing Meshline...", as the
// connections manager's owner window: the manager's steps become the
// window's thread messages; the manager has its previous owner back after.
class OptimizeProgress : public CNX_TieLineProgress {
 public:
  OptimizeProgress(CWnd* pPage, CNX_TieLineConnectionsManager* pManager)
      : m_wnd(CNX_PollProgressWnd::IDR_SEARCH_ANIMATION, FALSE, pPage), m_pManager(pManager) {
    if (m_wnd.Start(pPage, nullptr)) {
      m_wnd.SetWindowText(logicalsheet::kOptimizing);
      m_wnd.UpdateWindow();
    }
    // The object registers itself even when its window did not start: the manager can then still
    // pump messages, and the progress calls are dropped by their window test.
    m_pPrevious = m_pManager->GetOwnerWindow();
    m_pManager->SetOwnerWindow(this);
  }
  ~OptimizeProgress() override {
    // The previous owner is put back first, so the manager does not keep a pointer to an object
    // that is going away.
    m_pManager->SetOwnerWindow(m_pPrevious);
    m_wnd.Close();
  }
  OptimizeProgress(const OptimizeProgress&) = delete;
  OptimizeProgress& operator=(const OptimizeProgress&) = delete;

  void OnTieLineProgress(int nStep, int nTotal) override {
    // Sent and not posted, so the window has handled the step before the manager goes on.
    if (m_wnd.GetSafeHwnd())
      m_wnd.SendMessage(CNX_PollProgressWnd::WM_POLL_THREAD, static_cast<WPARAM>(nStep), static_cast<LPARAM>(nTotal));
  }
  void OnTieLineSaving() override {
    if (m_wnd.GetSafeHwnd()) m_wnd.SendMessage(CNX_PollProgressWnd::WM_POLL_THREAD_STAGE, 0, 0);
  }
  // The leading :: selects the global function; without it the method would call itself without
  // end.
  void PumpMessages() override { ::PumpMessages(); }

 private:
  CNX_PollProgressWnd m_wnd;
  CNX_TieLineConnectionsManager* m_pManager;
  CNX_TieLineProgress* m_pPrevious = nullptr;
};

using TiePage = CNX_EditTieLines;

const DialogTemplate& TieLinesTemplate() {
  using namespace dlg;
  // Advance and Print share one place (295, 254), and the error box (y 200 to 238) lies over the
  // lower part of the list (y 18 to 240). OnInitDialog settles which of them are visible at the
  // start.
  static const DialogTemplate t{
      TiePage::IDD, logicalsheet::kTieLinesCaption, 407, 276, WS_CHILD | WS_CAPTION | DS_CONTROL,
      {
          GROUPBOX("Meshline Threads", TiePage::IDC_GROUP, 7, 4, 393, 244),
          CONTROL("", TiePage::IDC_THREADS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 14, 18,
                  379, 222),
          GROUPBOX("Error", TiePage::IDC_ERROR_GROUP, 14, 200, 379, 38, WS_VISIBLE),
          LTEXT(logicalsheet::kErrorText, TiePage::IDC_ERROR_TEXT, 20, 214, 366, 18),
          PUSHBUTTON("Add...", TiePage::IDC_ADD, 7, 254, 52, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", TiePage::IDC_DELETE, 63, 254, 52, 14, WS_TABSTOP),
          PUSHBUTTON("Edit...", TiePage::IDC_EDIT, 119, 254, 52, 14, WS_TABSTOP),
          PUSHBUTTON("Access List...", TiePage::IDC_ACCESS_LIST, 175, 254, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Detail >>", TiePage::IDC_DETAIL, 239, 254, 52, 14, WS_TABSTOP),
          PUSHBUTTON("Advance...", TiePage::IDC_ADVANCE, 295, 254, 52, 14, WS_TABSTOP).Hidden(),
          PUSHBUTTON("Print...", TiePage::IDC_PRINT, 295, 254, 52, 14, WS_TABSTOP),
          RTEXT("", TiePage::IDC_COUNT, 350, 257, 50, 8),
      }};
  return t;
}

// Gives null for a missing device list, an unknown number or a device that is not capable of tie
// lines, so callers need a single test.
CNX_TieLineCapableFrame* TieLineFrame(CNX_DeviceList* pDevices, int nFrameID) {
  return pDevices ? dynamic_cast<CNX_TieLineCapableFrame*>(pDevices->FindDeviceByNumber(0, nFrameID)) : nullptr;
}

// A device without an entry in the poll results is passed over. The device list itself must not be
// null.
void SetNeedsDownload(CNX_DeviceList* pDevices, const CNX_DownloadableDevice* pDevice) {
  CNX_DevicePollResultsList* results = pDevices->GetPollResults();
  if (CNX_DevicePollResult* result = results ? results->GetResult(pDevice->GetDeviceID()) : nullptr)
    result->SetStatus(CNX_EditTieLines::kNeedsDownload);
}

}  // namespace

CNX_EditTieLines::CNX_EditTieLines(CRouterImage*, CNX_DeviceList* pDevices, CNX_LogicalDatabaseErrors*,
                                   CNX_EditLogicalDatabase* pSheet)
    : CNX_LogicalDbPage(TieLinesTemplate(), pSheet, CNX_EditLogicalDatabase::kTieLines),
      m_pList(std::make_unique<CNX_TieLineConnectionSortedList>()),
      m_pDevices(pDevices),
      m_pManager(std::make_unique<CNX_TieLineConnectionsManager>()) {
  m_pList->SetDeviceList(pDevices);
  MapCommand(IDC_ADD, &CNX_EditTieLines::OnAdd);
  MapCommand(IDC_DELETE, &CNX_EditTieLines::OnDelete);
  MapCommand(IDC_EDIT, &CNX_EditTieLines::OnEdit);
  MapCommand(IDC_ACCESS_LIST, &CNX_EditTieLines::OnAccessList);
  MapCommand(IDC_DETAIL, &CNX_EditTieLines::OnDetail);
  MapCommand(IDC_ADVANCE, &CNX_EditTieLines::OnAdvance);
  MapNotify(LVN_ITEMCHANGED, IDC_THREADS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              UpdateButtons();
              *r = 0;
            }));
  // A result of 0 keeps the LVN_DELETEITEM notifications coming for the rows being removed.
  MapNotify(LVN_DELETEALLITEMS, IDC_THREADS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              UpdateButtons();
              *r = 0;
            }));
  // A double click does not go through the Edit button, so being disabled there is not enough and
  // the flag is tested here too.
  MapNotify(NM_DBLCLK, IDC_THREADS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              if (m_bEditable) OnEdit();
              *r = 0;
            }));
  MapNotify(NM_RDBLCLK, IDC_THREADS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              if (m_bEditable) OnAccessList();
              *r = 0;
            }));
  MapNotify(LVN_KEYDOWN, IDC_THREADS, &CNX_EditTieLines::OnListKey);
}

CNX_EditTieLines::~CNX_EditTieLines() {
  // Destroys the window while the list object still exists, so messages sent during destruction
  // still find it.
  if (m_pList->GetSafeHwnd()) m_pList->DestroyWindow();
}

void CNX_EditTieLines::DoDataExchange(CDataExchange* pDX) {
  CNX_LogicalDbPage::DoDataExchange(pDX);
  // Ties the list object to the dialog's control. Before this it has no window, which is why the
  // destructor and UpdateButtons test its handle.
  DDX_Control(pDX, IDC_THREADS, *m_pList);
}

BOOL CNX_EditTieLines::OnInitDialog() {
  CNX_LogicalDbPage::OnInitDialog();
  for (int id : {IDC_ERROR_GROUP, IDC_ERROR_TEXT, IDC_PRINT})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  if (CWnd* advance = GetDlgItem(IDC_ADVANCE)) advance->ShowWindow(SW_SHOW);
  m_pList->SetErrorWindow(GetDlgItem(IDC_ERROR_GROUP));
  m_pList->SetErrorMessageWindow(GetDlgItem(IDC_ERROR_TEXT));
  using L = CLayoutManager;
  constexpr int kMargin = 10;
  m_layout.Attach(this);
  m_layout.AttachToContainer(IDC_GROUP, L::kLeft, kMargin);
  m_layout.AttachToContainer(IDC_GROUP, L::kTop, kMargin);
  m_layout.AttachToContainer(IDC_GROUP, L::kRight, kMargin);
  // The group ends 10 above the Add button and the list ends 10 inside the group, so both stretch
  // with the page while the row of buttons stays at the bottom.
  m_layout.AttachToControl(IDC_GROUP, L::kBottom, IDC_ADD, L::kTop, -kMargin);
  m_layout.AttachToContainer(IDC_THREADS, L::kTop, 30);
  m_layout.AttachToControl(IDC_THREADS, L::kLeft, IDC_GROUP, L::kLeft, kMargin);
  m_layout.AttachToControl(IDC_THREADS, L::kRight, IDC_GROUP, L::kRight, -kMargin);
  m_layout.AttachToControl(IDC_THREADS, L::kBottom, IDC_GROUP, L::kBottom, -kMargin);
  for (int id : {IDC_ADD, IDC_DELETE, IDC_EDIT, IDC_ACCESS_LIST, IDC_DETAIL, IDC_ADVANCE, IDC_PRINT, IDC_COUNT})
    m_layout.AttachToContainer(id, L::kBottom, kMargin);
  m_layout.AttachToControl(IDC_COUNT, L::kRight, IDC_GROUP, L::kRight, 0);
  return TRUE;
}

void CNX_EditTieLines::OnSize(UINT nType, int cx, int cy) {
  CNX_LogicalDbPage::OnSize(nType, cx, cy);
  // WM_SIZE can arrive while the dialog is being created, before OnInitDialog has attached the
  // layout.
  if (m_layout.GetContainer()) m_layout.Apply();
}

BOOL CNX_EditTieLines::OnSetActive() {
  if (!CNX_LogicalDbPage::OnSetActive()) return FALSE;
  // Maximised in the sheet, as the grid pages are.
  if (CNX_EditLogicalDatabase* sheet = GetSheet(); sheet && SheetReady()) {
    // The sources grid's margins of the layout file, as the grid pages
    // take them.
    const CString layoutPath = CNX_EditLogicalDatabase::GetLayoutFilePath();
    CNX_IniFile ini(layoutPath);
    CIniControlLayout layout(layoutPath, nullptr);
    const int margin = layout.ScaleX(ini.GetInt(kGridSection, "MarginX"));
    const int offset = layout.ScaleX(ini.GetInt(kGridSection, "OffsetY"));
    CRect page;
    sheet->GetPageRect(page);
    page.DeflateRect(margin, margin);
    page.OffsetRect(0, offset);
    // A page too small for its margins gives an empty rectangle, and the window then stays where
    // it is.
    if (!page.IsRectEmpty()) MoveWindow(&page);
  }
  // The flag is cleared only once the sheet is ready. Until then each activation tries again, and
  // CommitThreads treats the page as not loaded.
  if (m_bFirstActivation && SheetReady()) {
    m_bFirstActivation = 0;
    // Set before Fill because Relist reads it to choose the rows.
    m_bDetailsHidden = 1;
    Fill();
  }
  return TRUE;
}

void CNX_EditTieLines::Fill() {
  // The columns come before the rows, and the manager must have built its connections before
  // Relist copies them.
  m_pList->CreateColumns();
  m_pManager->BuildConnections(m_pDevices, TRUE);
  m_pList->SetOwnerDraw(TRUE);
  Relist({});
  if (m_pList->GetItemCount() > 0) {
    // Selecting a row lets the row buttons start enabled, and the focus sends keys straight to the
    // list.
    m_pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pList->SetFocus();
  }
  UpdateButtons();
}

// Takes connection IDs and not row numbers, because sorting moves the rows. For {7, 9} the loop
// after the sort selects those two connections wherever they have landed; IDs that are not shown
// are passed over, and an empty vector selects nothing.
void CNX_EditTieLines::Relist(const std::vector<int>& select) {
  m_pList->DeleteAllItems();
  for (int i = 0; i < m_pManager->GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* connection = m_pManager->GetConnection(i);
    // With details hidden, connections that belong to a combiner system (an ID other than -1) are
    // left out.
    if (!connection || (m_bDetailsHidden && connection->GetCombinerSystemID() != -1)) continue;
    // Each row gets its own copy, so emptying the list does not touch the manager's connections.
    auto* copy = new CNX_TieLineConnectionInfo(connection->GetIndex());
    *copy = *connection;
    m_pList->AddRow(copy);
  }
  // A negative sort column means that none is chosen yet, and column 0 ascending is used.
  // Otherwise the current column and direction survive the refill.
  const int column = m_pList->GetSortColumn() >= 0 ? m_pList->GetSortColumn() : 0;
  m_pList->SortByColumn(column, m_pList->GetSortColumn() >= 0 ? m_pList->IsSortAscending() : TRUE);
  for (int row = 0; row < m_pList->GetItemCount(); ++row) {
    const CNX_TieLineConnectionInfo* connection = m_pList->GetRowConnection(row);
    if (connection && std::find(select.begin(), select.end(), connection->GetConnectionID()) != select.end()) {
      m_pList->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
      m_pList->EnsureVisible(row, FALSE);
    }
  }
  UpdateCount();
  UpdateButtons();
}

// Counts the rows shown, not the manager's connections, so the number can change with the detail
// setting.
void CNX_EditTieLines::UpdateCount() {
  m_nThreadCount = m_pList->GetItemCount();
  CString text;
  if (m_nThreadCount == 0) text = logicalsheet::kNoThreads;
  else if (m_nThreadCount == 1) text = logicalsheet::kOneThread;
  else text.Format(logicalsheet::kThreads, m_nThreadCount);
  SetDlgItemText(IDC_COUNT, text);
}

void CNX_EditTieLines::UpdateButtons() {
  // List notifications lead here as well and may come while the page or the list has no window.
  if (!GetSafeHwnd()) return;
  const int items = m_pList->GetSafeHwnd() ? m_pList->GetItemCount() : 0;
  const int selected = items > 0 ? static_cast<int>(m_pList->GetSelectedCount()) : 0;
  auto enable = [&](int id, BOOL on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
  };
  // With three rows selected, Delete and Access List are enabled and Edit is not, as it needs
  // exactly one. Access List and Advance do not depend on m_bEditable and stay usable after a
  // commit.
  enable(IDC_ADD, m_bEditable);
  enable(IDC_ADVANCE, items > 0);
  enable(IDC_DELETE, m_bEditable && selected >= 1);
  enable(IDC_ACCESS_LIST, items > 0 && selected >= 1);
  enable(IDC_EDIT, m_bEditable && selected == 1);
}

std::vector<int> CNX_EditTieLines::SelectedRows() const {
  std::vector<int> rows;
  // Collects the rows in ascending order; GetNextItem returns -1 after the last selected one.
  for (int row = m_pList->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_pList->GetNextItem(row, LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

void CNX_EditTieLines::DeselectAll() {
  for (int row : SelectedRows()) m_pList->SetItemState(row, 0, LVIS_SELECTED);
}

// The result is -1 for an unknown frame and for two device types that are left out whatever ID
// they carry; other frames report their own ID.
int CNX_EditTieLines::FrameCombinerSystem(int nFrameID) const {
  const CNX_TieLineCapableFrame* frame = TieLineFrame(m_pDevices, nFrameID);
  if (!frame) return -1;
  const auto* device = dynamic_cast<const CNX_DownloadableDevice*>(frame);
  const int type = device ? device->GetDeviceType() : 0;
  if (type == 0x4B || type == 0x41) return -1;
  return frame->GetCombinerSystemID();
}

// Both ends must be in the same system: 3 and 3 give TRUE, 3 and 4 give FALSE. So do -1 and -1,
// since two frames outside a system have equal IDs but nothing in common.
BOOL CNX_EditTieLines::IsInCombinerSystem(const CNX_TieLineConnectionInfo& thread) const {
  const int from = FrameCombinerSystem(thread.GetSourceFrameID());
  const int to = FrameCombinerSystem(thread.GetDestinationFrameID());
  return from != -1 && to != -1 && from == to ? TRUE : FALSE;
}

// Stores a copy of the thread, then hands the destination frame a copy of its remote inputs list
// and notes that list's ID in the stored thread, where DeleteThread needs it later. Returns the
// connection ID, or -1 when the manager refuses the thread.
int CNX_EditTieLines::AddThread(const CNX_TieLineConnectionInfo& thread) {
  auto* stored = new CNX_TieLineConnectionInfo(thread.GetIndex());
  *stored = thread;
  const int id = m_pManager->AddConnection(stored);
  if (id < 0) {
    // The manager takes the object over only on success; after a refusal it still has to be freed
    // here.
    delete stored;
    return -1;
  }
  if (CNX_TieLineCapableFrame* destination = TieLineFrame(m_pDevices, thread.GetDestinationFrameID())) {
    if (CNX_TieLinesRemoteInputsAccessManager* access = destination->GetRemoteInputsAccessManager()) {
      auto* list = new CNX_TieLineRemoteInputsList(thread.GetRemoteInputsList());
      const int listID = access->AddRemoteInputsList(list);
      // A refused list is freed, but the thread stays stored and its ID is still returned.
      if (listID < 0) delete list;
      else stored->SetRemoteInputsID(listID);
    }
  }
  return id;
}

// Takes back what AddThread did: the destination frame's remote inputs list, the port states and
// the connection. Callers pass a copy, so the argument does not depend on the manager's object or
// on a list row that is about to go.
void CNX_EditTieLines::DeleteThread(const CNX_TieLineConnectionInfo& thread) {
  if (CNX_TieLineCapableFrame* destination = TieLineFrame(m_pDevices, thread.GetDestinationFrameID()))
    if (CNX_TieLinesRemoteInputsAccessManager* access = destination->GetRemoteInputsAccessManager())
      access->RemoveRemoteInputsListByID(thread.GetRemoteInputsID());
  m_pManager->SetConnectionPortStates(thread, 0, -1);
  m_pManager->RemoveConnectionByID(thread.GetConnectionID());
}

// Resets the port states of a thread that could not be stored and warns once per pass: OnAdd and
// OnEdit clear m_bWarnedFull before their loops, so five refusals raise one message.
void CNX_EditTieLines::RefuseThread(const CNX_TieLineConnectionInfo& thread) {
  m_pManager->SetConnectionPortStates(thread, 0, -1);
  if (m_bWarnedFull) return;
  m_bWarnedFull = TRUE;
  AfxMessageBox(logicalsheet::kTooManyThreads, MB_OK | MB_ICONWARNING);
}

void CNX_EditTieLines::OnAdd() {
  CNX_AddTieLinesDlg dlg(m_pDevices, this);
  if (dlg.DoModal() != IDOK) return;
  CWaitCursor wait;
  DeselectAll();
  m_bWarnedFull = FALSE;
  std::vector<int> added;
  for (int i = 0; i < dlg.GetNewConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* made = dlg.GetNewConnection(i);
    // A thread the manager already has is skipped, so the same connection is not stored twice.
    if (!made || m_pManager->ContainsConnection(*made)) continue;
    // The dialog's thread is const, so the connectors are filled in on a copy before it is stored.
    CNX_TieLineConnectionInfo thread(*made);
    m_pManager->FillOutputConnectors(thread, dynamic_cast<CNX_RouterFrame*>(
                                                 m_pDevices->FindDeviceByNumber(0, thread.GetSourceFrameID())));
    m_pManager->FillInputConnectors(thread, dynamic_cast<CNX_RouterFrame*>(
                                                m_pDevices->FindDeviceByNumber(0, thread.GetDestinationFrameID())));
    const int id = AddThread(thread);
    if (id < 0) RefuseThread(thread);
    else added.push_back(id);
  }
  // Runs even if the new threads were all skipped or refused. The progress window closes at the
  // end of this block, after the list is refilled.
  if (dlg.GetNewConnectionCount() > 0) {
    RouteUpdateProgress progress(this);
    m_pManager->RebuildRemoteInputs();
    Relist(added);
  }
}

void CNX_EditTieLines::OnEdit() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) {
    AfxMessageBox(logicalsheet::kSelectThread, MB_OK | MB_ICONWARNING);
    return;
  }
  if (rows.size() > 1) {
    AfxMessageBox(logicalsheet::kEditOneThread, MB_OK | MB_ICONWARNING);
    return;
  }
  const CNX_TieLineConnectionInfo* selected = m_pList->GetRowConnection(rows.front());
  if (!selected) return;
  if (IsInCombinerSystem(*selected)) {
    AfxMessageBox(logicalsheet::kCombinerNoEdit, MB_OK | MB_ICONWARNING);
    return;
  }
  CNX_EditTieLineDlg dlg(m_pDevices, *selected, this);
  if (dlg.DoModal() != IDOK) return;
  DeselectAll();
  // The replaced threads go before the new ones are added. Otherwise ContainsConnection could
  // match an old thread and skip the one meant to take its place, and the old ones could still use
  // up room in the manager.
  for (int i = 0; i < dlg.GetReplacedConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* replaced = dlg.GetReplacedConnection(i);
    if (!replaced) continue;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
      const CNX_TieLineConnectionInfo* shown = m_pList->GetRowConnection(row);
      if (!shown || !shown->HasSameEnds(*replaced)) continue;
      // Copied because the row that shown belongs to is deleted two steps later. The search then
      // stops, as the following row numbers have shifted.
      const CNX_TieLineConnectionInfo going(*shown);
      DeleteThread(going);
      m_pList->DeleteItem(row);
      break;
    }
  }
  m_bWarnedFull = FALSE;
  std::vector<int> added;
  for (int i = 0; i < dlg.GetNewConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* made = dlg.GetNewConnection(i);
    if (!made || m_pManager->ContainsConnection(*made)) continue;
    CNX_TieLineConnectionInfo thread(*made);
    m_pManager->FillOutputConnectors(thread, dynamic_cast<CNX_RouterFrame*>(
                                                 m_pDevices->FindDeviceByNumber(0, thread.GetSourceFrameID())));
    m_pManager->FillInputConnectors(thread, dynamic_cast<CNX_RouterFrame*>(
                                                m_pDevices->FindDeviceByNumber(0, thread.GetDestinationFrameID())));
    const int id = AddThread(thread);
    if (id < 0) RefuseThread(thread);
    else added.push_back(id);
  }
  CWaitCursor wait;
  RouteUpdateProgress progress(this);
  m_pManager->RebuildRemoteInputs();
  Relist(added);
}

// Deletes at most one row that shares source frame, output number and input number with the
// deleted thread but ends at another frame. After deleting frame 1, output 5, input 5 to frame 2,
// a row from frame 1 with output 5 and input 5 to frame 3 goes too. OnDelete repeats the call
// until it returns FALSE.
BOOL CNX_EditTieLines::DeleteLinkedThreads(const CNX_TieLineConnectionInfo& deleted) {
  const CNX_TieLineCapableFrame* source = TieLineFrame(m_pDevices, deleted.GetSourceFrameID());
  const CNX_TieLineCapableFrame* destination = TieLineFrame(m_pDevices, deleted.GetDestinationFrameID());
  if (!source || !destination) return FALSE;
  // Linked threads are looked for only when the source's mode is 0 or 1 and the destination's mode
  // is 2.
  if ((source->GetTieLineMode() != 0 && source->GetTieLineMode() != 1) || destination->GetTieLineMode() != 2)
    return FALSE;
  for (int row = 0; row < m_pList->GetItemCount(); ++row) {
    // Selected rows are left to the loop in OnDelete, which tests them for a combiner system
    // first.
    if (m_pList->GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) continue;
    const CNX_TieLineConnectionInfo* shown = m_pList->GetRowConnection(row);
    if (!shown || shown->GetSourceFrameID() != deleted.GetSourceFrameID() ||
        shown->GetOutputNumber() != deleted.GetOutputNumber() ||
        shown->GetInputNumber() != deleted.GetInputNumber() ||
        shown->GetDestinationFrameID() == deleted.GetDestinationFrameID())
      continue;
    const CNX_TieLineConnectionInfo going(*shown);
    DeleteThread(going);
    m_pList->DeleteItem(row);
    // Leaves at once because the deletion has shifted the rows behind this one.
    return TRUE;
  }
  return FALSE;
}

void CNX_EditTieLines::OnDelete() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) {
    AfxMessageBox(logicalsheet::kSelectThread, MB_OK | MB_ICONWARNING);
    return;
  }
  // Counts the selected threads that were not deleted, for the message at the end.
  int kept = 0;
  if (static_cast<int>(rows.size()) == m_pList->GetItemCount()) {
    if (AfxMessageBox(logicalsheet::kDeleteAllThreads, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // Rows are not removed one by one here, so the collected numbers stay valid through the loop.
    // Threads of a combiner system stay in the manager, and Relist can bring them back.
    for (int row : rows) {
      const CNX_TieLineConnectionInfo* shown = m_pList->GetRowConnection(row);
      if (!shown) continue;
      if (shown->GetCombinerSystemID() == -1) DeleteThread(CNX_TieLineConnectionInfo(*shown));
      else ++kept;
    }
    m_pList->DeleteAllItems();
  } else {
    CString question;
    question.Format(logicalsheet::kDeleteThreads, static_cast<int>(rows.size()));
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The search starts from the top each time because one round may delete several rows and shift
    // the others.
    for (int row = m_pList->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_pList->GetNextItem(-1, LVNI_SELECTED)) {
      const CNX_TieLineConnectionInfo* shown = m_pList->GetRowConnection(row);
      if (shown && shown->GetCombinerSystemID() == -1) {
        const CNX_TieLineConnectionInfo going(*shown);
        DeleteThread(going);
        m_pList->DeleteItem(row);
        // Each TRUE means one row fewer, so the repetition comes to an end.
        while (DeleteLinkedThreads(going)) {
        }
      } else {
        // Deselecting lets the search move on; a row left selected would be found again in every
        // round.
        m_pList->SetItemState(row, 0, LVIS_SELECTED);
        ++kept;
      }
    }
  }
  CWaitCursor wait;
  {
    // The inner block closes the progress window and releases the mouse before the message box
    // below is shown.
    RouteUpdateProgress progress(this);
    m_pManager->RebuildRemoteInputs();
    Relist({});
  }
  if (kept > 0) {
    CString text;
    text.Format(logicalsheet::kCombinerNoDelete, kept);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
  }
}

// Edits the first selected thread and copies the result to the others, so the selected rows must
// agree in both frames and both levels. Two rows from frame 1 to frame 3 on the same levels pass;
// if one went to frame 4, the command would stop with a message.
void CNX_EditTieLines::OnAccessList() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) {
    AfxMessageBox(logicalsheet::kSelectThread, MB_OK | MB_ICONWARNING);
    return;
  }
  CNX_TieLineConnectionInfo* first = m_pList->GetRowConnection(rows.front());
  if (!first) return;
  for (int row : rows) {
    const CNX_TieLineConnectionInfo* other = m_pList->GetRowConnection(row);
    if (!other || other->GetSourceFrameID() != first->GetSourceFrameID() ||
        other->GetSourceLevel() != first->GetSourceLevel() ||
        other->GetDestinationFrameID() != first->GetDestinationFrameID() ||
        other->GetDestinationLevel() != first->GetDestinationLevel()) {
      AfxMessageBox(logicalsheet::kDissimilarThreads, MB_OK | MB_ICONWARNING);
      return;
    }
  }
  CNX_EditTieLineAdvDlg dlg(m_pDevices, first, rows.size() == 1 ? TRUE : FALSE, this);
  if (dlg.DoModal() != IDOK) return;
  for (int row : rows) {
    CNX_TieLineConnectionInfo* shown = m_pList->GetRowConnection(row);
    if (!shown) continue;
    // Both the row's copy and the manager's connection are updated, and the latter may not be
    // found. The values come from first, so its own list is not assigned to it again.
    for (CNX_TieLineConnectionInfo* target : {shown, m_pManager->FindConnectionByID(shown->GetConnectionID())}) {
      if (!target) continue;
      if (target != first) target->SetRemoteInputsList(&first->GetRemoteInputsList());
      target->SetThreadTimeout(first->GetThreadTimeout());
    }
  }
}

// The list is refilled because the rows of combiner systems come or go with the setting. The
// earlier selection is not kept; the first row is selected instead.
void CNX_EditTieLines::OnDetail() {
  m_bDetailsHidden = m_bDetailsHidden ? 0 : 1;
  SetDlgItemText(IDC_DETAIL, m_bDetailsHidden ? logicalsheet::kShowDetail : logicalsheet::kHideDetail);
  Relist({});
  if (m_pList->GetItemCount() > 0) m_pList->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

void CNX_EditTieLines::OnAdvance() {
  CNX_TielineAdvDlg dlg(m_pDevices, m_pManager.get(), this);
  dlg.DoModal();
}

void CNX_EditTieLines::OnListKey(NMHDR* pHdr, LRESULT* pResult) {
  *pResult = 0;
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(pHdr);
  // The virtual key code of a letter equals its capital, so this matches with or without Shift.
  if (key && key->wVKey == 'T') OnTimeoutKey();
}

void CNX_EditTieLines::OnTimeoutKey() {
  const std::vector<int> rows = SelectedRows();
  // Sets one timeout for several rows at once; with fewer than two selected, the key does nothing.
  if (rows.size() < 2) return;
  CNX_EditTieLineTimeout dlg(this);
  // The dialog opens with the default and not with the timeout of a selected row.
  dlg.m_nTimeout = kDefaultTimeout;
  if (dlg.DoModal() != IDOK) return;
  for (int row : rows) {
    CNX_TieLineConnectionInfo* shown = m_pList->GetRowConnection(row);
    if (!shown) continue;
    shown->SetThreadTimeout(static_cast<int>(dlg.m_nTimeout));
    // The row is only a copy. Without this step the next Relist would bring back the old timeout.
    if (CNX_TieLineConnectionInfo* held = m_pManager->FindConnectionByID(shown->GetConnectionID()))
      held->SetThreadTimeout(static_cast<int>(dlg.m_nTimeout));
  }
}

void CNX_EditTieLines::CommitThreads() {
  // Before Fill has run, the manager has not been built from the devices, so there is nothing to
  // commit.
  if (m_bFirstActivation || !m_pDevices) return;
  // Cleared first because the manager can pump messages during the commit, and a list notification
  // would otherwise enable the buttons again through UpdateButtons.
  m_bEditable = 0;
  for (int id : {IDC_ADD, IDC_DELETE, IDC_EDIT})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
  CWaitCursor wait;
  OptimizeProgress progress(this, m_pManager.get());
  m_pManager->CommitConnections();
  // The array holds bytes, so the frame numbers read from it lie between 0 and 255.
  CByteArray changed;
  m_pManager->GetChangedFrames(changed);
  for (INT_PTR i = 0; i < changed.GetSize(); ++i) {
    const int frameID = changed[i];
    CNX_DownloadableDevice* device = m_pDevices->FindDeviceByNumber(0, frameID);
    if (!device) continue;
    SetNeedsDownload(m_pDevices, device);
    // A changed frame of this type also marks the combiner system it belongs to. If frame 12
    // reports system 40, device 12 is marked, and so is device 40 when it exists and is such a
    // system.
    if (device->GetDeviceType() != CNX_TieLineConnectionsManager::kAltrivonFrameType) continue;
    const auto* frame = dynamic_cast<const CNX_TieLineCapableFrame*>(device);
    const int systemID = frame ? frame->GetCombinerSystemID() : -1;
    if (systemID < 0) continue;
    CNX_DownloadableDevice* system = m_pDevices->FindDeviceByNumber(0, systemID);
    if (system && system->IsAltrivonCombinerSystem()) SetNeedsDownload(m_pDevices, system);
  }
}
