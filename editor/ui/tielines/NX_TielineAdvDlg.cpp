/*
 * Edits a working copy of the manager's start-up delays. Opening the dialog makes one row object
 * per start-up entry, typing changes the object of the selected row, and OK copies the rows back.
 * The edit box and the list feed each other: showing a row sets the text, and a text change writes
 * into the selected row. m_bReady holds that second path shut until the first delay is shown, and
 * for good when the list is empty.
 */
#include "editor/ui/tielines/NX_TielineAdvDlg.h"

#include <cstdlib>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/ui/tielines/NX_TielineFrameStartupInfo.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_TielineAdvDlg, CDialog)

namespace {

const DialogTemplate& StartupDelayTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CNX_TielineAdvDlg::IDD,
      "Frame Startup Delay",
      270,
      186,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          CONTROL("", CNX_TielineAdvDlg::IDC_FRAMES, WC_LISTVIEW,
                  LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 7, 256, 130),
          LTEXT("Startup Delay:", IDC_STATIC, 7, 146, 56, 10),
          EDITTEXT(CNX_TielineAdvDlg::IDC_DELAY, 64, 144, 50, 13, ES_RIGHT | ES_AUTOHSCROLL),
          LTEXT("seconds", IDC_STATIC, 118, 146, 40, 10),
          DEFPUSHBUTTON("OK", IDOK, 81, 165, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 139, 165, 50, 14),
      }};
  return t;
}

}  // namespace

CNX_TielineAdvDlg::CNX_TielineAdvDlg(CNX_DeviceList* pDeviceList, CNX_TieLineConnectionsManager* pManager,
                                     CWnd* pParent)
    : CDialog(StartupDelayTemplate(), pParent), m_pManager(pManager), m_pDeviceList(pDeviceList) {
  MapNotify(NM_CLICK, IDC_FRAMES, &CNX_TielineAdvDlg::OnListClick);
  MapControl(EN_CHANGE, IDC_DELAY, &CNX_TielineAdvDlg::OnDelayChange);
}

CNX_TielineAdvDlg::~CNX_TielineAdvDlg() = default;

void CNX_TielineAdvDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DELAY, m_delayEdit);
  DDX_Control(pDX, IDC_FRAMES, m_list);
}

BOOL CNX_TielineAdvDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_list and m_delayEdit to their windows;
  // everything below needs that.
  CDialog::OnInitDialog();
  CRect client;
  m_list.GetClientRect(&client);
  // The division rounds down, so the two columns never exceed the client width: 250 gives 186 + 62
  // = 248.
  const int q = client.Width() / 4;
  m_list.InsertColumn(0, "Frame", LVCFMT_LEFT, 3 * q);
  m_list.InsertColumn(1, "Delay", LVCFMT_LEFT, q);
  if (m_pManager) {
    const auto& startup = m_pManager->GetStartupList();
    for (std::size_t i = 0; i < startup.size(); ++i) {
      CString name;
      if (m_pDeviceList) {
        // A number that finds no router frame still gets its row, with an empty name.
        if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(m_pDeviceList->FindDeviceByNumber(0, startup[i].nFrameID)))
          pFrame->GetFrameName(name);
      }
      m_list.AddRow(new CNX_TielineFrameStartupInfo(static_cast<int>(i), startup[i].nFrameID, name, startup[i].nDelay));
    }
  }
  m_list.SetOwnerDraw(TRUE);
  m_list.SortByColumn(0, TRUE);
  // Selecting after the sort makes row 0 the first name in sorted order, not the manager's first
  // entry.
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (m_list.GetItemCount() == 0) {
    m_delayEdit.EnableWindow(FALSE);
  } else {
    ShowSelectedDelay();
    m_bReady = 1;
  }
  return TRUE;
}

int CNX_TielineAdvDlg::GetSelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CNX_TielineAdvDlg::ShowSelectedDelay() {
  const int nRow = GetSelectedRow();
  if (nRow < 0) return;
  if (const CNX_TielineFrameStartupInfo* pInfo = m_list.GetRowInfo(nRow)) {
    CString text;
    text.Format("%d", pInfo->GetDelay());
    m_delayEdit.SetWindowText(text);
  }
}

void CNX_TielineAdvDlg::OnListClick(NMHDR*, LRESULT* pResult) {
  ShowSelectedDelay();
  if (pResult) *pResult = 0;
}

// Setting the text from code raises this change too, so a correction below runs the handler again,
// with text that then needs none: "12a3" becomes "123", and both passes store 123.
void CNX_TielineAdvDlg::OnDelayChange() {
  if (!m_bReady) return;
  CString text;
  m_delayEdit.GetWindowText(text);
  // Only digits and a leading minus stay.
  CString clean;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || (c == '-' && i == 0)) clean += c;
  }
  // An empty text and a lone "-" both give 0, so typing "-1" passes through 0 on its way.
  int v = std::atoi(clean);
  if (v < -1) {
    v = -1;
    m_delayEdit.SetWindowText("-1");
  } else if (v > kMaxDelay) {
    v = kMaxDelay;
    m_delayEdit.SetWindowText("1200");
  } else if (clean != text) {
    // The text is rewritten when characters were dropped, not to normalise the number: "0012"
    // stays as typed while 12 is stored.
    m_delayEdit.SetWindowText(clean);
  }
  const int nRow = GetSelectedRow();
  if (nRow < 0) return;
  if (CNX_TielineFrameStartupInfo* pInfo = m_list.GetRowInfo(nRow)) {
    pInfo->SetDelay(v);
    m_list.UpdateRow(nRow);
  }
}

void CNX_TielineAdvDlg::OnOK() {
  if (m_pManager) {
    // Sorting may have moved the rows away from the manager's order, so each delay goes back by
    // frame ID, not by row number.
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
      if (const CNX_TielineFrameStartupInfo* pInfo = m_list.GetRowInfo(i))
        m_pManager->SetStartupDelay(pInfo->GetFrameID(), pInfo->GetDelay());
    }
  }
  CDialog::OnOK();
}
