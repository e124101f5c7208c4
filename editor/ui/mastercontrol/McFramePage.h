// CMcFramePage: what the pages of the master-control frame sheet share:
// the sheet and its working frame, the help topic opened by the help key,
// and the small conversions of the network fields (host names, dotted
// addresses, IP address controls).
#pragma once

#include "editor/model/mastercontrol/McRecords.h"
#include "platform/ui/PropertyPage.h"

class CEditVestraMasterControl;
class CNX_MasterControlFrame;
struct DialogTemplate;

class CMcFramePage : public CPropertyPage {
  DECLARE_DYNAMIC(CMcFramePage)
 public:
  CMcFramePage(const DialogTemplate& t, CEditVestraMasterControl* pSheet, UINT nHelpTopic);

  CEditVestraMasterControl* GetSheet() const { return m_pSheet; }
  // The working frame of the sheet (none without a sheet).
  CNX_MasterControlFrame* GetFrame() const;

  // A network entry's host name (at most its 33 bytes).
  static CString HostOf(const McNetworkEntry& entry);
  // An address as "%d.%d.%d.%d" from its lowest byte up.
  static CString DottedAddress(DWORD dwAddress);
  // An IP address control of this page shows or gives an address (first
  // octet in the lowest byte).
  void SetAddressControl(int nId, DWORD dwAddress);
  DWORD GetAddressControl(int nId);

 private:
  CEditVestraMasterControl* m_pSheet;
};
