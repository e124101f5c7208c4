/*
 * Gives the frame sheet's pages their help key handler, access to the sheet's frame and
 * conversions of network fields, in which the first octet of an address sits in the lowest byte.
 */
#include "editor/ui/mastercontrol/McFramePage.h"

#include <cstring>

#include "editor/link/NX_SocketTransaction.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CMcFramePage, CPropertyPage)

CMcFramePage::CMcFramePage(const DialogTemplate& t, CEditVestraMasterControl* pSheet, UINT nHelpTopic)
    : CPropertyPage(t), m_pSheet(pSheet) {
  // The topic is captured by value, because the handler runs after the constructor's parameter is
  // gone.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([nHelpTopic](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(nHelpTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

CNX_MasterControlFrame* CMcFramePage::GetFrame() const { return m_pSheet ? m_pSheet->GetFrame() : nullptr; }

CString CMcFramePage::HostOf(const McNetworkEntry& entry) {
  // One byte more than the field, so a name that fills it without a terminator still ends in a
  // zero.
  char name[sizeof(entry.hostName) + 1] = {0};
  std::memcpy(name, entry.hostName, strnlen(entry.hostName, sizeof(entry.hostName)));
  return CString(name);
}

CString CMcFramePage::DottedAddress(DWORD dwAddress) {
  char text[20] = "";
  CNX_SocketTransaction::FormatAddress(dwAddress, text, sizeof(text));
  return CString(text);
}

void CMcFramePage::SetAddressControl(int nId, DWORD a) {
  if (auto* pCtrl = static_cast<CIPAddressCtrl*>(GetDlgItem(nId)))
    pCtrl->SetAddress(static_cast<BYTE>(a & 0xFF), static_cast<BYTE>((a >> 8) & 0xFF), static_cast<BYTE>((a >> 16) & 0xFF),
                      static_cast<BYTE>((a >> 24) & 0xFF));
}

DWORD CMcFramePage::GetAddressControl(int nId) {
  BYTE f[4] = {0, 0, 0, 0};
  if (auto* pCtrl = static_cast<CIPAddressCtrl*>(GetDlgItem(nId))) pCtrl->GetAddress(f[0], f[1], f[2], f[3]);
  return f[0] | (f[1] << 8) | (f[2] << 16) | (static_cast<DWORD>(f[3]) << 24);
}
