#include "editor/ui/alarms/NX_AlarmEditingDlg.h"

#include <algorithm>

#include "editor/model/alarms/NX_AlarmInfo.h"
#include "editor/model/alarms/NX_AlarmInfoList.h"
#include "editor/ui/alarms/NX_AlarmConfigureDlg.h"
#include "editor/ui/alarms/NX_AlarmConfigureEditDlg.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_AlarmEditingDlg, CDialog)

namespace {

using EditingDlg = CNX_AlarmEditingDlg;

constexpr const char* kDeleteCaption = "Delete Alarm";
constexpr const char* kEditCaption = "Edit Alarm";
constexpr const char* kSelectAlarm = "Please select an alarm.";
constexpr const char* kOneAtATime = "Only one alarm can be edited at a time.";
constexpr const char* kDeleteAll = "You are about to delete all alarms.\n\rAre you sure you want to continue?";
constexpr const char* kDeleteSome = "You are about to delete %d alarm(s).\n\rAre you sure you want to continue?";

const DialogTemplate& EditingTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      EditingDlg::IDD, "Alarms Configuration Dialog", 477, 197, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Alarms", IDC_STATIC, 7, 4, 406, 186),
          CONTROL("", EditingDlg::IDC_ALARMS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 14, 16,
                  392, 167),
          PUSHBUTTON("Add...", EditingDlg::IDC_ADD, 420, 8, 50, 14),
          PUSHBUTTON("Edit...", EditingDlg::IDC_EDIT, 420, 26, 50, 14),
          PUSHBUTTON("Delete", EditingDlg::IDC_DELETE, 420, 44, 50, 14),
          PUSHBUTTON("Delete All", EditingDlg::IDC_DELETE_ALL, 420, 62, 50, 14),
          PUSHBUTTON("Help", EditingDlg::IDC_HELP_BUTTON, 420, 80, 50, 14),
          DEFPUSHBUTTON("OK", IDOK, 420, 158, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 420, 176, 50, 14),
      }};
  return t;
}

}  // namespace

CNX_AlarmEditingDlg::CNX_AlarmEditingDlg(LPCTSTR lpszTitle, CNX_AlarmInfoList* pList,
                                         CNX_AlarmDeviceManager* pCatalogue, CWnd* pParent)
    : CDialog(EditingTemplate(), pParent), m_pList(pList), m_pCatalogue(pCatalogue) {
  const CString title(lpszTitle ? lpszTitle : kEditCaption);
  m_title = title.GetLength() > kMaxTitleLength ? title.Left(kMaxTitleLength) : title;
  MapCommand(IDC_ADD, [this] { OnAdd(); });
  MapCommand(IDC_EDIT, [this] { OnEdit(); });
  MapCommand(IDC_DELETE, [this] { OnDelete(); });
  MapCommand(IDC_DELETE_ALL, [this] { OnDeleteAll(); });
  MapCommand(IDC_HELP_BUTTON, [this] { PostMessage(WM_COMMANDHELP, 0, 0); });
  MapNotify(NM_DBLCLK, IDC_ALARMS, [this](NMHDR*, LRESULT* pResult) {
    OnEdit();
    *pResult = 0;
  });
  MapNotify(NM_RCLICK, IDC_ALARMS, [this](NMHDR* pHeader, LRESULT* pResult) {
    OnListRightClick(pHeader);
    *pResult = 0;
  });
  MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    OpenHelp();
    return TRUE;
  });
}

CNX_AlarmEditingDlg::~CNX_AlarmEditingDlg() = default;

void CNX_AlarmEditingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ALARMS, m_list);
}

BOOL CNX_AlarmEditingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_title);
  InitList();
  return FALSE;  // the list has the focus
}

void CNX_AlarmEditingDlg::InitList() {
  m_list.CreateColumns();
  m_list.SetAlarmDeviceManager(m_pCatalogue);
  FillList({});
  m_list.SetOwnerDraw(TRUE);
  // Sorted by frame, then by frame type: the dialog opens by frame type.
  m_list.SortByColumn(CNX_AlarmsSortedList::kColFrameId, TRUE);
  m_list.SortByColumn(CNX_AlarmsSortedList::kColFrameType, TRUE);
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.SetFocus();
}

void CNX_AlarmEditingDlg::FillList(const std::vector<int>& selectIds) {
  if (!m_pList) return;
  int nRow = 0;
  for (POSITION pos = m_pList->GetHeadPosition(); pos;) {
    CNX_AlarmInfo* pItem = m_pList->GetNextInfo(pos);
    const int nAt = m_list.InsertAlarm(nRow++, pItem);
    if (nAt >= 0 && std::find(selectIds.begin(), selectIds.end(), pItem->GetId()) != selectIds.end()) {
      m_list.SetItemState(nAt, LVIS_SELECTED, LVIS_SELECTED);
      m_list.EnsureVisible(nAt, FALSE);
    }
  }
}

void CNX_AlarmEditingDlg::OnAdd() {
  if (!m_pList) return;
  CNX_AlarmConfigureDlg dlg(m_pList, m_pCatalogue, m_nLastMode, this);
  if (dlg.DoModal() != IDOK) return;
  const AlarmEntryRecord& record = dlg.GetRecord();
  std::vector<int> added;
  if (record.detectionStyle == 1) {
    added.push_back(m_pList->AddInfo(new CNX_AlarmInfo(record)));
    m_nLastMode = 1;
  } else {
    for (int bit = 0; bit < CNX_AlarmInfo::kGeneralAlarmCount; ++bit) {
      if (!(record.generalAlarms & (1 << bit))) continue;
      AlarmEntryRecord one = record;
      one.generalAlarms = 1 << bit;
      added.push_back(m_pList->AddInfo(new CNX_AlarmInfo(one)));
    }
    m_nLastMode = 0;
  }
  m_list.DeleteAllItems();
  FillList(added);
  m_list.Resort();
}

void CNX_AlarmEditingDlg::OnEdit() {
  const UINT nSelected = m_list.GetSelectedCount();
  if (nSelected != 1) {
    ShowMessageBox(this, nSelected == 0 ? kSelectAlarm : kOneAtATime, kEditCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  const int nRow = m_list.GetNextItem(-1, LVNI_SELECTED);
  CNX_AlarmInfo* pItem = m_list.GetAlarm(nRow);
  if (!pItem) return;
  CNX_AlarmConfigureEditDlg dlg(m_pList, pItem, m_pCatalogue, this);
  if (dlg.DoModal() != IDOK) return;
  m_list.UpdateRow(nRow);
  m_list.Resort();
}

void CNX_AlarmEditingDlg::OnDelete() {
  const int nSelected = static_cast<int>(m_list.GetSelectedCount());
  if (nSelected == 0) {
    ShowMessageBox(this, kSelectAlarm, kDeleteCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (m_pList && nSelected == m_pList->GetEntryCount()) {
    if (ShowMessageBox(this, kDeleteAll, kDeleteCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    m_list.DeleteAllItems();
    m_pList->RemoveAllInfos();
    return;
  }
  CString question;
  question.Format(kDeleteSome, nSelected);
  if (ShowMessageBox(this, question, kDeleteCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // From the bottom up, so the rows still to go keep their indexes.
  for (int nRow = m_list.GetItemCount() - 1; nRow >= 0; --nRow) {
    if (!(m_list.GetItemState(nRow, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    CNX_AlarmInfo* pItem = m_list.GetAlarm(nRow);
    if (m_list.DeleteItem(nRow) && pItem && m_pList) m_pList->RemoveInfo(pItem->GetId());
  }
}

void CNX_AlarmEditingDlg::OnDeleteAll() {
  if (!m_pList || m_pList->GetEntryCount() == 0) return;
  if (ShowMessageBox(this, kDeleteAll, kDeleteCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  m_list.DeleteAllItems();
  m_pList->RemoveAllInfos();
}

void CNX_AlarmEditingDlg::OnListRightClick(NMHDR* pHeader) {
  CPoint pos = reinterpret_cast<NMITEMACTIVATE*>(pHeader)->ptAction;
  m_list.ClientToScreen(&pos);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  if (m_list.GetSelectedCount() > 0) {
    menu.AppendMenu(MF_STRING, IDC_EDIT, "&Edit...");
    menu.AppendMenu(MF_STRING, IDC_DELETE, "&Delete");
  } else {
    menu.AppendMenu(MF_STRING, IDC_ADD, "&Add...");
  }
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

BOOL CNX_AlarmEditingDlg::OnHelpInfo(HELPINFO*) {
  OpenHelp();
  return TRUE;
}

void CNX_AlarmEditingDlg::OpenHelp() {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpContext, HH_HELP_CONTEXT);
}
