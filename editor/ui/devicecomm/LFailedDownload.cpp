/*
 * Shows which panels of a failed set could not be downloaded and why. The constructor keeps
 * references to the set and the poll table, so both must outlive the dialog. OnInitDialog then
 * walks the poll table's addresses, picks those that are in the set and in a listed state, and
 * builds one text line for each. Nothing here changes the set, the table or the device list; the
 * caller learns the user's choice from the dialog result alone.
 */
#include "editor/ui/devicecomm/LFailedDownload.h"

#include "common/NXTag.h"
#include "editor/link/PanelDownloadState.h"
#include "editor/ui/devicecomm/ReportControls.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/PanelPollTable.h"
#include "editor/model/panels/PanelReportLines.h"
#include "platform/core/String.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CLFailedDownload, CDialog)

namespace {

const DialogTemplate& FailedTemplate() {
  using namespace dlg;
  using D = CLFailedDownload;
  // Built once, on the first call, and shared by later dialogs of this class.
  static const DialogTemplate t{
      D::IDD, "   Download Failures!", 330, 170, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          RTEXT("", D::IDC_COUNT, 7, 9, 20, 9, SS_NOPREFIX),
          LTEXT("", D::IDC_CAPTION, 32, 9, 290, 9, SS_NOPREFIX),
          GROUPBOX("Problems", -1, 7, 24, 316, 118),
          LTEXT("Name", D::IDC_HEADINGS[0], 23, 36, 20, 8),
          LTEXT("ID", D::IDC_HEADINGS[1], 43, 36, 20, 8),
          LTEXT("Defn", D::IDC_HEADINGS[2], 88, 36, 25, 8),
          LTEXT("H/W", D::IDC_HEADINGS[3], 113, 36, 25, 8),
          LTEXT("Qty", D::IDC_HEADINGS[4], 138, 36, 20, 8),
          LTEXT("Description", D::IDC_HEADINGS[5], 163, 36, 60, 8),
          LISTBOX(D::IDC_PROBLEM_LIST, 12, 46, 306, 90,
                  LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          DEFPUSHBUTTON("Try Again", IDOK, 110, 150, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 170, 150, 50, 14),
      }};
  return t;
}

// The states a failed panel is listed with.
bool IsListed(int nState) {
  switch (nState) {
    case kPanelStyleMismatch:
    case kPanelMultipleStyles:
    case kPanelNoResponse:
    case kPanelNeedsDownload:
    case kPanelTypeMismatch:
    case kPanelBrandMismatch:
    case kPanelNo16LevelSupport:
      return true;
    // A panel of the set in some other state gets no line in the list.
    default:
      return false;
  }
}

}  // namespace

void CLFailedDownload::AddStrings() {
  CResourceTable::Get().AddStrings({
      {IDS_ONE_FAILED, "Panel failed to be downloaded for the reason listed below:"},
      {IDS_MORE_FAILED, "Panels failed to be downloaded for the reasons listed below:"},
  });
}

CLFailedDownload::CLFailedDownload(const CNXTag& failed, const CPanelPollTable& table, const CNX_DeviceList* pDevices,
                                   CWnd* pParent)
    : CDialog(FailedTemplate(), pParent), m_failed(failed), m_table(table), m_pDevices(pDevices) {
  // The captions must be in the string table before OnInitDialog loads one of them by its id.
  AddStrings();
}

CLFailedDownload::~CLFailedDownload() = default;

BOOL CLFailedDownload::OnInitDialog() {
  CDialog::OnInitDialog();
  const int nCount = m_failed.CountSet();
  CString text;
  text.Format("%d", nCount);
  SetDlgItemText(IDC_COUNT, text);
  // With an empty set the number is hidden, and the caption takes the singular text, since 0 also
  // meets the <= 1 test below.
  GetDlgItem(IDC_COUNT)->ShowWindow(nCount != 0 ? SW_SHOW : SW_HIDE);
  SetDlgItemText(IDC_CAPTION, AfxLoadString(nCount <= 1 ? IDS_ONE_FAILED : IDS_MORE_FAILED));

  auto& list = *static_cast<CListBox*>(GetDlgItem(IDC_PROBLEM_LIST));
  list.ResetContent();
  // The report lines are tabbed text, so the list needs its tab stops before lines are shown; the
  // last argument below, 6, is the size of IDC_HEADINGS.
  SetReportTabStops(list);
  PlaceReportHeadings(*this, list, IDC_HEADINGS, 6);
  for (int a = 0; a < CPanelPollTable::kAddressCount; ++a) {
    if (!m_failed.TestBit(a)) continue;
    const CPanelPollTable::Entry& e = m_table.GetEntry(a);
    if (!IsListed(e.nState)) continue;
    CString line;
    // Without a device list, or when no panel has this address, the line consists of the state's
    // name alone, so the failure is still reported.
    const CControlPanel* pPanel = m_pDevices != nullptr ? m_pDevices->FindPanelByAddress(a) : nullptr;
    if (pPanel != nullptr) {
      AppendPanelNameAndId(*pPanel, line);
      AppendModelName(TRUE, *pPanel, line);
      AppendReportedModel(*pPanel, e.nState, e.reply.panelNumber, line);
      AppendNumber(e.nReplies, line);
    }
    line += GetPanelStateName(e.nState, 1);
    list.AddString(line);
  }
  CenterWindow(GetParent());
  return TRUE;
}

BOOL CLFailedDownload::OnHelpInfo(HELPINFO*) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}
