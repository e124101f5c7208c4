/*
 * Puts up a small captioned window while a user merge runs. One callback, given to both the
 * Morvessa routers and the Pindral gateways, builds the window on the stack, shows it and runs the
 * merge synchronously. Leaving the callback destroys the window, which also clears the file-level
 * pointer behind GetShown().
 */
#include "editor/ui/families/morvessa/MorvessaUserSyncWnd.h"

#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CMorvessaUserSyncWnd, CDialog)

namespace {

CMorvessaUserSyncWnd* g_pShown = nullptr;

const DialogTemplate& UserSyncTemplate() {
  using namespace dlg;
  using D = CMorvessaUserSyncWnd;
  static const DialogTemplate t{D::IDD, "Vistrel User Synchronization", 200, 34, DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                {
                                    CTEXT("Synchronizing server and TE Vistrel Users...", D::IDC_TEXT, 7, 12, 186, 10,
                                          SS_NOPREFIX),
                                }};
  return t;
}

}  // namespace

CMorvessaUserSyncWnd::CMorvessaUserSyncWnd(CWnd* pParent) : CDialog(UserSyncTemplate(), pParent) {}

CMorvessaUserSyncWnd::~CMorvessaUserSyncWnd() {
  // Clears the pointer only if it is this window's, so one shown later stays registered.
  if (g_pShown == this) g_pShown = nullptr;
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CMorvessaUserSyncWnd::Show(CWnd* pParent) {
  if (!GetSafeHwnd() && !Create(IDD, pParent)) return FALSE;
  CenterWindow(pParent);
  ShowWindow(SW_SHOW);
  // Paints now, because the merge follows in the same call, before control returns to the message
  // loop.
  UpdateWindow();
  g_pShown = this;
  return TRUE;
}

CMorvessaUserSyncWnd* CMorvessaUserSyncWnd::GetShown() { return g_pShown; }

void InstallMorvessaUserSyncWindow() {
  auto window = [](const std::function<void()>& merge) {
    CMorvessaUserSyncWnd wnd;
    wnd.Show(AfxGetMainWnd());
    merge();
  };
  CNX_MorvessaRouter::SetMergeWindow(window);
  // The Pindral gateways' users are merged under the same window.
  CPindralGateway::SetMergeWindow(window);
}
