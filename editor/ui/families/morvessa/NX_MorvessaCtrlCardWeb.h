// CNX_MorvessaCtrlCardWeb: the "Time Server" page of a Morvessa frame's
// control card: the time server's address, the time zone and the server
// connection timeout. Without a control card it shows and stores nothing.
#pragma once

#include "platform/ui/PropertyPage.h"

class CNX_ControlCard;

class CNX_MorvessaCtrlCardWeb : public CPropertyPage {
  DECLARE_DYNAMIC(CNX_MorvessaCtrlCardWeb)
 public:
  static constexpr UINT IDD = 10252;
  static constexpr int IDC_TIME_SERVER = 674;
  static constexpr int IDC_TIME_ZONE = 437;
  static constexpr int IDC_TIMEOUT = 934;

  // One time zone of the list: its text and its offset from GMT in minutes.
  struct TimeZone {
    LPCTSTR text;
    int nMinutes;
  };
  // The zones in list order.
  static const TimeZone* GetTimeZones(int& nCount);

  explicit CNX_MorvessaCtrlCardWeb(CNX_ControlCard* pCard = nullptr);
  ~CNX_MorvessaCtrlCardWeb() override;

  BOOL OnInitDialog() override;
  // Stores the address, the timeout (unless the box is empty) and the zone
  // (unless none is selected) in the control card.
  void OnOK() override;

 private:
  LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  // A negative number in the timeout box turns into "0".
  void OnTimeoutChanged();

  CNX_ControlCard* m_pCard;
};
