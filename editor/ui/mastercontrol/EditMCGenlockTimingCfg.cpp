/*
 * Lets the user fine-tune the recommended H and V timing with two spin buttons and sends the
 * result to the frame. Values travel through the timing dialog, which forwards them to the genlock
 * page. Releasing a spin button sends its value at once and reads the frame back; OK sends both
 * values only if no such send has succeeded before.
 */
#include "editor/ui/mastercontrol/EditMCGenlockTimingCfg.h"

#include "editor/ui/mastercontrol/EditMCGenlockTiming.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CEditMCGenlockTimingCfg, CDialog)

namespace {

using CfgDlg = CEditMCGenlockTimingCfg;

const DialogTemplate& CfgTemplate() {
  using namespace dlg;
  // The adjustment values are push buttons serving as buddies of the spin buttons. UDS_SETBUDDYINT
  // writes the position as their caption, so a value can be changed only by spinning, not by
  // typing. UDS_WRAP continues at the other end of the range.
  static const DialogTemplate t{
      CfgDlg::IDD,
      "Timing Set Up",
      220,
      110,
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      {
          LTEXT("Adjustment Vaule", IDC_STATIC, 80, 8, 70, 9),
          LTEXT("Frame Value", IDC_STATIC, 156, 8, 60, 9),
          LTEXT("Horizontal Phase", IDC_STATIC, 8, 24, 66, 9),
          PUSHBUTTON("0", CfgDlg::IDC_H_VALUE, 80, 22, 50, 14),
          CONTROL("", CfgDlg::IDC_H_SPIN, "msctls_updown32",
                  UDS_WRAP | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | WS_CHILD | WS_VISIBLE, 132, 22, 11,
                  14),
          EDITTEXT(CfgDlg::IDC_FRAME_H, 156, 22, 50, 14, ES_AUTOHSCROLL | WS_DISABLED | WS_BORDER),
          LTEXT("Vertical Phase", IDC_STATIC, 8, 48, 66, 9),
          PUSHBUTTON("0", CfgDlg::IDC_V_VALUE, 80, 46, 50, 14),
          CONTROL("", CfgDlg::IDC_V_SPIN, "msctls_updown32",
                  UDS_WRAP | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | WS_CHILD | WS_VISIBLE, 132, 46, 11,
                  14),
          EDITTEXT(CfgDlg::IDC_FRAME_V, 156, 46, 50, 14, ES_AUTOHSCROLL | WS_DISABLED | WS_BORDER),
          DEFPUSHBUTTON("OK", IDOK, 50, 84, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 120, 84, 50, 14, WS_TABSTOP),
      }};
  return t;
}

CSpinButtonCtrl* Spin(CWnd* pDlg, int nId) { return static_cast<CSpinButtonCtrl*>(pDlg->GetDlgItem(nId)); }

}  // namespace

CEditMCGenlockTimingCfg::CEditMCGenlockTimingCfg(CEditMCGenlockTiming* pParent)
    : CDialog(CfgTemplate(), pParent), m_pTiming(pParent) {}

BOOL CEditMCGenlockTimingCfg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* pCancel = GetDlgItem(IDCANCEL)) pCancel->ShowWindow(SW_HIDE);
  int nStandard = 0;
  int nSamples = 0;
  int nLines = 0;
  int nActive = 0;
  if (m_pTiming) m_pTiming->GetStandardGeometry(nStandard, nSamples, nLines, nActive);
  const int nH = m_pTiming ? m_pTiming->GetRecommendedH() : 0;
  const int nV = m_pTiming ? m_pTiming->GetRecommendedV() : 0;
  if (CSpinButtonCtrl* pSpin = Spin(this, IDC_H_SPIN)) {
    // Range, buddy, position, in this order: the position is limited to the range in force, and
    // the buddy shows it only once attached. Without a known geometry the range is 0 to 0 and the
    // value stays 0.
    pSpin->SetRange32(0, nSamples);
    pSpin->SetBuddy(GetDlgItem(IDC_H_VALUE));
    pSpin->SetPos32(nH);
  }
  if (CSpinButtonCtrl* pSpin = Spin(this, IDC_V_SPIN)) {
    pSpin->SetRange32(0, nLines);
    pSpin->SetBuddy(GetDlgItem(IDC_V_VALUE));
    pSpin->SetPos32(nV);
  }
  // The frame fields show the timing last read by the genlock page; nothing is queried here. They
  // can differ from the recommended values until those are sent.
  SetDlgItemInt(IDC_FRAME_H, m_pTiming ? static_cast<UINT>(m_pTiming->GetCurrentH()) : 0, FALSE);
  SetDlgItemInt(IDC_FRAME_V, m_pTiming ? static_cast<UINT>(m_pTiming->GetCurrentV()) : 0, FALSE);
  return TRUE;
}

void CEditMCGenlockTimingCfg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CWnd* pH = GetDlgItem(IDC_H_SPIN);
  CWnd* pV = GetDlgItem(IDC_V_SPIN);
  const HWND hFrom = pScrollBar ? pScrollBar->GetSafeHwnd() : HWND{};
  const bool bH = pH && hFrom == pH->GetSafeHwnd();
  const bool bV = pV && hFrom == pV->GetSafeHwnd();
  // Acts only when the arrow is released. While it is held, the spin button reports position
  // changes with another code, so the frame gets one value per release and not one per step.
  if (nSBCode == SB_ENDSCROLL && m_pTiming && (bH || bV)) {
    BOOL bError = FALSE;
    const int nValue = static_cast<CSpinButtonCtrl*>(bH ? pH : pV)->GetPos32(&bError);
    if (!bError && m_pTiming->ApplyTiming(bH ? TRUE : FALSE, nValue)) {
      // Keeps the recommended value equal to what the frame accepted; after a failed send it stays
      // as it was.
      if (bH)
        m_pTiming->SetRecommendedH(nValue);
      else
        m_pTiming->SetRecommendedV(nValue);
      // One successful send, H or V, is enough to make OnOK skip its own sends.
      m_bApplied = TRUE;
    }
    // Read back after a failed send too, so the field shows the timing the frame reports and not
    // the one requested.
    m_pTiming->RefreshCurrentTiming();
    if (bH)
      SetDlgItemInt(IDC_FRAME_H, static_cast<UINT>(m_pTiming->GetCurrentH()), FALSE);
    else
      SetDlgItemInt(IDC_FRAME_V, static_cast<UINT>(m_pTiming->GetCurrentV()), FALSE);
  }
  CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CEditMCGenlockTimingCfg::OnOK() {
  // Reached without a successful send, typically when the user accepts the recommendation
  // untouched. The positions are taken from the spin buttons, so they are already limited to the
  // range.
  if (!m_bApplied && m_pTiming) {
    BOOL bError = FALSE;
    if (CSpinButtonCtrl* pSpin = Spin(this, IDC_H_SPIN)) {
      const int nH = pSpin->GetPos32(&bError);
      if (m_pTiming->ApplyTiming(TRUE, nH)) m_pTiming->SetRecommendedH(nH);
    }
    if (CSpinButtonCtrl* pSpin = Spin(this, IDC_V_SPIN)) {
      const int nV = pSpin->GetPos32(&bError);
      if (m_pTiming->ApplyTiming(FALSE, nV)) m_pTiming->SetRecommendedV(nV);
    }
  }
  // Closes with IDOK even if a send failed, and the timing dialog then reads the phases again.
  CDialog::OnOK();
}
