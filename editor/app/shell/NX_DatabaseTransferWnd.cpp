/*
 * Shows a modeless progress window with an animation and two text lines. The constructors record
 * which animation to play, Create builds the window from the static template, and OnInitDialog
 * then opens and starts the animation. After that the window changes only through kSetTexts
 * messages, which the constructor ties to OnSetTexts.
 */
#include "editor/app/shell/NX_DatabaseTransferWnd.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_DatabaseTransferWnd, CDialog)

namespace {

using W = CNX_DatabaseTransferWnd;

const DialogTemplate& TransferTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      W::IDD, "Database Transfer", 200, 73, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE,
      {
          CONTROL("", W::IDC_ANIMATION, ANIMATE_CLASS, ACS_CENTER | ACS_TRANSPARENT, 10, 10, 180, 28),
          LTEXT("Please wait...", W::IDC_FIRST_LINE, 10, 44, 180, 10, SS_CENTERIMAGE),
          LTEXT("", W::IDC_SECOND_LINE, 10, 55, 180, 10, SS_CENTERIMAGE | SS_SUNKEN),
      }};
  return t;
}

}  // namespace

CNX_DatabaseTransferWnd::CNX_DatabaseTransferWnd(CWnd* pParent) : CDialog(TransferTemplate(), pParent) {
  MapMessage(kSetTexts, &CNX_DatabaseTransferWnd::OnSetTexts);
}

// Any nMode other than 2 is stored as 1: a call with 7 gives mode 1 and puts nAnimation in
// m_nResource1. Mode 0 is left to the plain constructor and selects the program's own animation.
CNX_DatabaseTransferWnd::CNX_DatabaseTransferWnd(UINT nAnimation, CWnd* pParent, int nMode)
    : CNX_DatabaseTransferWnd(pParent) {
  m_nMode = nMode == 2 ? 2 : 1;
  (m_nMode == 1 ? m_nResource1 : m_nResource2) = nAnimation;
}

CNX_DatabaseTransferWnd::~CNX_DatabaseTransferWnd() {
  // Destroying the window here, while m_animate still exists, keeps the window from outliving the
  // control object attached to it.
  if (GetSafeHwnd()) DestroyWindow();
}

void CNX_DatabaseTransferWnd::RegisterResources() {
  AfxGetResourceTable().AddFile(CResourceTable::Kind::Other, IDR_TRANSFER_ANIMATION, kAnimationFile);
}

BOOL CNX_DatabaseTransferWnd::Create(CWnd* pParent) {
  m_pParentWnd = pParent;
  return CreateIndirect(TransferTemplate(), pParent);
}

void CNX_DatabaseTransferWnd::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ANIMATION, m_animate);
}

BOOL CNX_DatabaseTransferWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(m_pParentWnd);
  const UINT animation = m_nMode == 1 ? m_nResource1 : m_nMode == 2 ? m_nResource2 : IDR_TRANSFER_ANIMATION;
  // Plays from the first frame to the last and repeats until the window goes. If the animation
  // can't be opened, the window still shows its texts.
  if (m_animate.Open(animation)) m_animate.Play(0, 0xFFFF, static_cast<UINT>(-1));
  return TRUE;
}

// Both lines are replaced by every message, so a caller that changes one has to send the other
// text again.
LRESULT CNX_DatabaseTransferWnd::OnSetTexts(WPARAM wParam, LPARAM lParam) {
  SetDlgItemText(IDC_FIRST_LINE, reinterpret_cast<LPCSTR>(wParam));
  SetDlgItemText(IDC_SECOND_LINE, reinterpret_cast<LPCSTR>(lParam));
  return 0;
}
