#include "editor/ui/panels/NX_PrintKeyCaps.h"

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_KeyCapText.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/MessageLoop.h"

IMPLEMENT_DYNAMIC(CNX_PrintKeyCaps, CDialog)

namespace {

const DialogTemplate& PrintKeyCapsTemplate() {
  using namespace dlg;
  using D = CNX_PrintKeyCaps;
  static const DialogTemplate t{D::IDD, "Printing Key Caps", 186, 54, DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                {
                                    LTEXT("", D::IDC_STATUS, 10, 10, 166, 10, SS_NOPREFIX),
                                    PUSHBUTTON("Abort", D::IDC_ABORT, 68, 30, 50, 14),
                                }};
  return t;
}

}  // namespace

CNX_PrintKeyCaps::CNX_PrintKeyCaps(const CNXTag* pAddresses, CNX_DeviceList* pDevices, CWnd* pParent)
    : CDialog(PrintKeyCapsTemplate(), pParent), m_pAddresses(pAddresses), m_pDevices(pDevices) {}

CNX_PrintKeyCaps::~CNX_PrintKeyCaps() = default;

void CNX_PrintKeyCaps::SetHardPanelFont(const LOGFONT& lf) {
  m_font = lf;
  m_bHasFont = TRUE;
}

BOOL CNX_PrintKeyCaps::GetHardPanelFont(LOGFONT& lf) const {
  if (!m_bHasFont) return FALSE;
  lf = m_font;
  return TRUE;
}

BOOL CNX_PrintKeyCaps::IsAborted() {
  ::PumpMessages();
  return m_bAborted;
}

BOOL CNX_PrintKeyCaps::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ABORT) {
    m_bAborted = TRUE;
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Escape and the close box abort too; the job ends the dialog itself.
void CNX_PrintKeyCaps::OnCancel() { m_bAborted = TRUE; }

BOOL CNX_PrintKeyCaps::OnInitDialog() {
  CDialog::OnInitDialog();
  Print();
  EndDialog(IDOK);
  return TRUE;
}

void CNX_PrintKeyCaps::ShowStatus() {
  m_strStatus.Format("Printing Panel %d of %d ...", m_nPrinted, m_nPrintCount);
  SetDlgItemText(IDC_STATUS, m_strStatus);
}

void CNX_PrintKeyCaps::PrintPanel(CControlPanel& panel, CDC& dc) {
  ++m_nPrinted;
  ShowStatus();
  dc.StartPage();
  dc.SetMapMode(MM_HIENGLISH);
  dc.SetViewportOrg(0, dc.GetDeviceCaps(VERTRES));
  panel.PrintKeyCaps(this, &dc);
  dc.EndPage();
}

void CNX_PrintKeyCaps::Print() {
  CPrintDialog printDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                      PD_NOSELECTION | PD_RETURNDC,
                           this);
  if (!m_strOutput.IsEmpty()) printDialog.SetOutputPath(m_strOutput);
  // The default printer's settings, turned to landscape.
  printDialog.m_pd.Flags &= ~PD_RETURNDC;
  printDialog.GetDefaults();
  printDialog.m_pd.Flags |= PD_RETURNDC;
  printDialog.GetDevMode()->dmFields |= DM_ORIENTATION;
  printDialog.GetDevMode()->dmOrientation = DMORIENT_LANDSCAPE;
  if (printDialog.DoModal() != IDOK) return;
  std::unique_ptr<CDC> dc(CDC::FromHandle(printDialog.GetPrinterDC()));
  if (!dc) return;
  dc->StartDoc(kDocumentName);
  if (m_pPanel) {
    m_nPrintCount = 1;
    if (m_pPanel->IsDownloadable()) {
      ShowWindow(SW_SHOW);
      m_bShown = TRUE;
      m_pText = std::make_unique<CNX_KeyCapText>();
      PrintPanel(*m_pPanel, *dc);
      m_pText.reset();
    }
  } else {
    m_nPrintCount = m_pAddresses ? m_pAddresses->CountSet() : 0;
    if (m_nPrintCount >= 1) {
      ShowWindow(SW_SHOW);
      m_bShown = TRUE;
      m_pText = std::make_unique<CNX_KeyCapText>();
      for (int address = 0; address < kAddresses; ++address) {
        if (!m_pAddresses->TestBit(address)) continue;
        CControlPanel* panel = m_pDevices ? m_pDevices->FindPanelByAddress(address) : nullptr;
        if (panel && panel->IsDownloadable()) PrintPanel(*panel, *dc);
        if (IsAborted()) break;
      }
      m_pText.reset();
    }
  }
  dc->EndDoc();
  dc->DeleteDC();
}

void PrintPanelKeyCaps(const CNXTag& addresses, CNX_DeviceList* pDevices, const LOGFONT* pHardPanelFont,
                       const CNX_ButtonColor* pColors, CWnd* pParent) {
  CNX_PrintKeyCaps job(&addresses, pDevices, pParent);
  if (pHardPanelFont) job.SetHardPanelFont(*pHardPanelFont);
  job.SetButtonColors(pColors);
  job.DoModal();
}

void PrintPanelKeyCaps(CControlPanel* pPanel, const LOGFONT* pHardPanelFont, const CNX_ButtonColor* pColors,
                       CWnd* pParent) {
  CNX_PrintKeyCaps job(nullptr, nullptr, pParent);
  job.SetPanelSelection(pPanel);
  if (pHardPanelFont) job.SetHardPanelFont(*pHardPanelFont);
  job.SetButtonColors(pColors);
  job.DoModal();
}
