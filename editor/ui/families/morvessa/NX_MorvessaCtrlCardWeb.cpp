#include "editor/ui/families/morvessa/NX_MorvessaCtrlCardWeb.h"

#include <cstdlib>
#include <functional>

#include "editor/model/devices/NX_ControlCard.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaCtrlCardWeb, CPropertyPage)

namespace {

using Page = CNX_MorvessaCtrlCardWeb;

// First the western zones down to GMT, then the eastern ones.
const Page::TimeZone kZones[] = {
    {"(GMT-12:00) Eniwetok, Kwajalein", -720},
    {"(GMT-11:00) Midway Island, Samoa", -660},
    {"(GMT-10:00) Hawaii", -600},
    {"(GMT-09:00) Alaska", -540},
    {"(GMT-08:00) Pacific Time (US & Canada); Tijuana", -480},
    {"(GMT-07:00) Mountain Time (US & Canada), Arizona", -420},
    {"(GMT-06:00) Central Time (US & Canada); Central America", -360},
    {"(GMT-05:00) Eastern Time (US & Canada); Bogota, Quito", -300},
    {"(GMT-04:00) Atlantic Time (Canada); Caracas, Santiago", -240},
    {"(GMT-03:30) Newfoundland", -210},
    {"(GMT-03:00) Brasilia; Buenos Aires; Greenland", -180},
    {"(GMT-02:00) Mid-Atlantic", -120},
    {"(GMT-01:00) Azores; Cape Verde Is.", -60},
    {"(GMT) Casablanca, Monrovia; Dublin, Edinburgh, London", 0},
    {"(GMT+01:00) Amsterdam, Vienna, Paris, West Central Africa", 60},
    {"(GMT+02:00) Athens, Cairo, Minsk, Helsinki, Jerusalem", 120},
    {"(GMT+03:00) Baghdad, Kuwait, Moscow, St. Petersburg", 180},
    {"(GMT+03:30) Tehran", 210},
    {"(GMT+04:00) Abu Dhabi, Baku, Tbilisi, Yerevan", 240},
    {"(GMT+04:30) Kabul", 270},
    {"(GMT+05:00) Ekaterinburg, Islamabad, Tashkent", 300},
    {"(GMT+05:30) Calcutta, Chennai, Mumbai, New Delhi", 330},
    {"(GMT+05:45) Kathmandu", 345},
    {"(GMT+06:00) Almaty, Astana, Sri Jayawardenepura", 360},
    {"(GMT+06:30) Rangoon", 390},
    {"(GMT+07:00) Bangkok, Hanoi, Jakarta, Krasnoyarsk", 420},
    {"(GMT+08:00) Beijing, Hong Kong, Singapore, Taipei", 480},
    {"(GMT+09:00) Osaka, Sapporo, Tokyo, Seoul, Yakutsk", 540},
    {"(GMT+09:30) Adelaide, Darwin", 570},
    {"(GMT+10:00) Brisbane, Sydney, Guam, Vladivostok", 600},
    {"(GMT+11:00) Magadan, Solomon Is., New Caledonia", 660},
    {"(GMT+12:00) Auckland, Wellington, Fiji, Marshall Is.", 720},
    {"(GMT+13:00) Nuku'alofa", 780},
};

const DialogTemplate& TimeServerTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      Page::IDD,
      "Time Server",
      260,
      92,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Time Server:", IDC_STATIC, 10, 14, 150, 9),
          CONTROL("", Page::IDC_TIME_SERVER, WC_IPADDRESS, WS_TABSTOP, 164, 12, 86, 13),
          LTEXT("Time Zone:", IDC_STATIC, 10, 36, 60, 9),
          COMBOBOX(Page::IDC_TIME_ZONE, 74, 34, 176, 160, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Server Connection Timeout (milliseconds):", IDC_STATIC, 10, 60, 150, 9),
          EDITTEXT(Page::IDC_TIMEOUT, 164, 58, 60, 12, ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP),
      }};
  return t;
}

}  // namespace

const Page::TimeZone* CNX_MorvessaCtrlCardWeb::GetTimeZones(int& nCount) {
  nCount = static_cast<int>(sizeof kZones / sizeof kZones[0]);
  return kZones;
}

CNX_MorvessaCtrlCardWeb::CNX_MorvessaCtrlCardWeb(CNX_ControlCard* pCard)
    : CPropertyPage(TimeServerTemplate()), m_pCard(pCard) {
  MapControl(EN_CHANGE, IDC_TIMEOUT, &CNX_MorvessaCtrlCardWeb::OnTimeoutChanged);
  MapMessage(WM_COMMANDHELP, &CNX_MorvessaCtrlCardWeb::OnCommandHelp);
}

CNX_MorvessaCtrlCardWeb::~CNX_MorvessaCtrlCardWeb() = default;

LRESULT CNX_MorvessaCtrlCardWeb::OnCommandHelp(WPARAM wParam, LPARAM lParam) {
  if (CPropertySheet* sheet = GetParentSheet()) return sheet->SendMessage(WM_COMMANDHELP, wParam, lParam);
  return TRUE;
}

BOOL CNX_MorvessaCtrlCardWeb::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!m_pCard) return TRUE;
  BYTE address[4] = {};
  m_pCard->GetTimeServerAddressBytes(address);
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_TIME_SERVER))->SetAddress(address[0], address[1], address[2], address[3]);
  CString timeout;
  timeout.Format("%d", m_pCard->GetServerTimeout());
  SetDlgItemText(IDC_TIMEOUT, timeout);
  auto* zones = static_cast<CComboBox*>(GetDlgItem(IDC_TIME_ZONE));
  zones->ResetContent();
  for (const TimeZone& zone : kZones) {
    const int at = zones->AddString(zone.text);
    if (at >= 0) zones->SetItemData(at, static_cast<DWORD_PTR>(static_cast<INT_PTR>(zone.nMinutes)));
  }
  zones->SetCurSel(-1);
  for (int i = 0; i < zones->GetCount(); ++i)
    if (static_cast<int>(static_cast<INT_PTR>(zones->GetItemData(i))) == m_pCard->GetTimeZone()) {
      zones->SetCurSel(i);
      break;
    }
  return TRUE;
}

void CNX_MorvessaCtrlCardWeb::OnTimeoutChanged() {
  CString text;
  GetDlgItemText(IDC_TIMEOUT, text);
  if (std::atoi(text) < 0) SetDlgItemText(IDC_TIMEOUT, "0");
}

void CNX_MorvessaCtrlCardWeb::OnOK() {
  if (m_pCard && GetSafeHwnd()) {
    BYTE address[4] = {};
    static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_TIME_SERVER))->GetAddress(address[0], address[1], address[2], address[3]);
    m_pCard->SetTimeServerAddressBytes(address);
    CString timeout;
    GetDlgItemText(IDC_TIMEOUT, timeout);
    timeout.Trim();
    if (!timeout.IsEmpty()) m_pCard->SetServerTimeout(static_cast<int>(std::strtol(timeout, nullptr, 10)));
    auto* zones = static_cast<CComboBox*>(GetDlgItem(IDC_TIME_ZONE));
    const int at = zones->GetCurSel();
    if (at >= 0) m_pCard->SetTimeZone(static_cast<int>(static_cast<INT_PTR>(zones->GetItemData(at))));
  }
  CPropertyPage::OnOK();
}
