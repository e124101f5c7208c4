#include "editor/ui/families/stravel/StravelParameterSetDlg.h"

#include <cctype>

#include "editor/model/devices/Parameter.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelParameterDef.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CStravelParameterSetDlg, CDialog)

namespace {

using ParamSetDlg = CStravelParameterSetDlg;

const DialogTemplate& ParameterSetTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      ParamSetDlg::IDD,
      "Set Parameter",
      186,
      68,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Set parameter:", ParamSetDlg::IDC_PROMPT, 7, 7, 172, 9, SS_NOPREFIX),
          EDITTEXT(ParamSetDlg::IDC_VALUE, 7, 20, 110, 13, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("", ParamSetDlg::IDC_UNITS, 122, 22, 57, 9, SS_NOPREFIX),
          COMBOBOX(ParamSetDlg::IDC_COMBO, 7, 20, 172, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          PUSHBUTTON("Set", ParamSetDlg::IDC_SET, 7, 47, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 68, 47, 50, 14, WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 129, 47, 50, 14),
      }};
  return t;
}

int ParameterPowerOfTen(int nPrecision) {
  int n = 1;
  for (int i = 0; i < nPrecision && i < 9; ++i) n *= 10;
  return n;
}

}  // namespace

CStravelParameterSetDlg::CStravelParameterSetDlg(int nMode, CStravelRouter* pFrame, CWnd* pParent)
    : CDialog(ParameterSetTemplate(), pParent), m_nMode(nMode), m_pFrame(pFrame) {
  MapCommand(IDC_SET, [this] { OnSet(); });
  MapControl(EN_CHANGE, IDC_VALUE, [this] { OnValueChanged(); });
}

CStravelParameterSetDlg::~CStravelParameterSetDlg() = default;

void CStravelParameterSetDlg::SetModule(int nGroup, int nSlotKey, LPCTSTR lpszName) {
  m_nGroup = nGroup;
  m_nSlotKey = nSlotKey;
  m_strModule = lpszName != nullptr ? lpszName : "";
}

CString CStravelParameterSetDlg::ScaledValueText(int nValue, int nPrecision) {
  CString text;
  const int decimals = nPrecision < 0 ? 0 : (nPrecision > 9 ? 9 : nPrecision);
  text.Format("%.*f", decimals, static_cast<double>(nValue) / ParameterPowerOfTen(decimals));
  return text;
}

// Read digit by digit rather than through a double, so that "12.34" with
// two decimals is 1234 and not the 1233 a binary fraction truncates to.
int CStravelParameterSetDlg::ScaleTypedValue(LPCTSTR lpszText, int nPrecision) {
  const char* p = lpszText != nullptr ? lpszText : "";
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  const int decimals = nPrecision < 0 ? 0 : (nPrecision > 9 ? 9 : nPrecision);
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    if (value < 100000000000LL) value = value * 10 + (*p - '0');
  int taken = 0;
  if (*p == '.') {
    for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p)
      if (taken < decimals) {
        value = value * 10 + (*p - '0');
        ++taken;
      }
  }
  for (; taken < decimals; ++taken) value *= 10;
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  if (value < -0x7FFFFFFFLL) value = -0x7FFFFFFFLL;
  return static_cast<int>(value);
}

BOOL CStravelParameterSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  if (combo) combo->ResetContent();
  m_enumValues.RemoveAll();
  m_enumNames.RemoveAll();
  if (m_pDefinition) m_pDefinition->GetEnumeration(m_enumValues, m_enumNames);
  const int precision = m_pDefinition ? m_pDefinition->GetPrecision() : 0;
  if (m_enumValues.GetSize() == 0) {
    m_nRangeCheck = 1;
    m_bFiltering = true;
    SetDlgItemText(IDC_VALUE, ScaledValueText(m_nCurrentValue, precision));
    m_bFiltering = false;
    SetDlgItemText(IDC_UNITS, m_pDefinition ? m_pDefinition->GetUnits() : CString());
    if (combo) combo->ShowWindow(SW_HIDE);
  } else {
    int chosen = -1;
    for (INT_PTR i = 0; i < m_enumValues.GetSize() && combo; ++i) {
      const int item = combo->AddString(i < m_enumNames.GetSize() ? m_enumNames[i] : CString());
      combo->SetItemData(item, m_enumValues[i]);
      if (chosen < 0 && static_cast<int>(m_enumValues[i]) == m_nCurrentValue) chosen = item;
    }
    // A value the list does not name (or none yet) chooses no entry: the
    // list's first entry would otherwise go to the card unasked.
    if (combo) combo->SetCurSel(chosen);
    if (CWnd* p = GetDlgItem(IDC_VALUE)) p->ShowWindow(SW_HIDE);
    if (CWnd* p = GetDlgItem(IDC_UNITS)) p->ShowWindow(SW_HIDE);
  }
  CString caption, prompt;
  prompt.Format("Set %s parameter:", m_pDefinition ? m_pDefinition->GetName().GetString() : "");
  SetDlgItemText(IDC_PROMPT, prompt);
  if (m_nMode == kOffline) {
    caption.Format("%s module", m_strModule.GetString());
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (CWnd* p = GetDlgItem(IDC_SET)) p->ShowWindow(SW_HIDE);
    if (ok && cancel) {
      CRect okRect, cancelRect;
      ok->GetWindowRect(&okRect);
      cancel->GetWindowRect(&cancelRect);
      ScreenToClient(&okRect);
      ScreenToClient(&cancelRect);
      ok->MoveWindow(&cancelRect);
      cancel->MoveWindow(&okRect);
      cancel->ShowWindow(SW_SHOW);
    }
  } else if (m_nGroup > 0) {
    if (CWnd* p = GetDlgItem(IDCANCEL)) p->ShowWindow(SW_HIDE);
    caption.Format("%s module [slot %d]", m_strModule.GetString(), m_nSlotKey);
  } else {
    if (CWnd* p = GetDlgItem(IDCANCEL)) p->ShowWindow(SW_HIDE);
    caption.Format("%s module", m_strModule.GetString());
  }
  SetWindowText(caption);
  return TRUE;
}

bool CStravelParameterSetDlg::ReadValue(int& nValue, CString& strText) const {
  if (m_enumValues.GetSize() > 0) {
    const auto* combo = static_cast<const CComboBox*>(GetDlgItem(IDC_COMBO));
    const int sel = combo ? combo->GetCurSel() : -1;
    if (sel < 0) return false;
    nValue = static_cast<int>(combo->GetItemData(sel));
    for (INT_PTR i = 0; i < m_enumValues.GetSize(); ++i)
      if (static_cast<int>(m_enumValues[i]) == nValue) {
        strText = i < m_enumNames.GetSize() ? m_enumNames[i] : CString();
        break;
      }
    return true;
  }
  GetDlgItemText(IDC_VALUE, strText);
  if (strText.IsEmpty()) return false;
  nValue = ScaleTypedValue(strText, m_pDefinition ? m_pDefinition->GetPrecision() : 0);
  return true;
}

void CStravelParameterSetDlg::OnSet() {
  if (m_pChannel && m_nSetStatus == 0 && m_pDefinition) {
    int value = 0;
    CString text;
    if (!ReadValue(value, text)) return;
    const bool asText = m_pDefinition->IsParameterType2() && m_enumValues.GetSize() == 0;
    const int id = m_pDefinition->GetExtId();
    auto send = [&](int instance) {
      return asText ? m_pChannel->SetParameterText(m_nGroup, m_nSlotKey, id, instance, text)
                    : m_pChannel->SetParameterValue(m_nGroup, m_nSlotKey, id, instance, value);
    };
    if (m_targets.size() == 1) {
      const int index = m_targets.front() ? m_targets.front()->GetIndex() : -1;
      m_nSetStatus = send(index == -1 ? 1 : index + 1);
    } else {
      for (std::size_t i = 0; i < m_targets.size(); ++i) {
        m_nSetStatus = send(static_cast<int>(i) + 1);
        if (m_nSetStatus != 0) break;
      }
    }
  }
  if (!m_pChannel || m_nSetStatus != 0) ShowMessageBox(this, kLinkFailed, kSetCaption, MB_OK | MB_ICONERROR);
}

void CStravelParameterSetDlg::OnValueChanged() {
  if (m_bFiltering || m_nRangeCheck == 0 || !m_pDefinition) return;
  int low = 0, high = 0;
  m_pDefinition->GetRange(low, high);
  if (low >= high) return;
  CString text;
  GetDlgItemText(IDC_VALUE, text);
  std::string cleaned(text.GetString());
  bool removed = false;
  for (std::size_t i = cleaned.size(); i-- > 0;) {
    const char c = cleaned[i];
    const bool digit = (c >= '0' && c <= '9') || c == '.';
    if (digit || (c == '-' && i == 0)) continue;
    cleaned.erase(i, 1);
    removed = true;
  }
  const int precision = m_pDefinition->GetPrecision();
  CString replacement;
  // An empty box or a lone sign is no number yet: the user is still typing.
  if (!cleaned.empty() && cleaned != "-") {
    const int value = ScaleTypedValue(cleaned.c_str(), precision);
    if (value < low) replacement = ScaledValueText(low, precision);
    else if (value > high) replacement = ScaledValueText(high, precision);
  }
  if (replacement.IsEmpty() && removed) replacement = cleaned.c_str();
  if (replacement.IsEmpty()) return;
  m_bFiltering = true;
  SetDlgItemText(IDC_VALUE, replacement);
  m_bFiltering = false;
}

void CStravelParameterSetDlg::OnOK() {
  if (m_nMode == kOffline) {
    m_nNewValue = -1;
    m_strNewText.Empty();
    int value = 0;
    CString text;
    if (ReadValue(value, text)) {
      m_nNewValue = value;
      m_strNewText = text;
    }
  }
  CDialog::OnOK();
}
