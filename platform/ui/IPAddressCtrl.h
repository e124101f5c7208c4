// IP address fields: four numbers 0-255 (each with its own allowed range).
// Changes reach the parent as EN_CHANGE; a field left after a change gives
// IPN_FIELDCHANGED.
#pragma once

#include "platform/ui/Wnd.h"

struct NMIPADDRESS {
  NMHDR hdr;
  int iField;
  int iValue;
};
using LPNMIPADDRESS = NMIPADDRESS*;

inline DWORD MAKEIPADDRESS(BYTE b1, BYTE b2, BYTE b3, BYTE b4) {
  return (static_cast<DWORD>(b1) << 24) | (static_cast<DWORD>(b2) << 16) | (static_cast<DWORD>(b3) << 8) | b4;
}
inline BYTE FIRST_IPADDRESS(DWORD x) { return static_cast<BYTE>((x >> 24) & 0xFF); }
inline BYTE SECOND_IPADDRESS(DWORD x) { return static_cast<BYTE>((x >> 16) & 0xFF); }
inline BYTE THIRD_IPADDRESS(DWORD x) { return static_cast<BYTE>((x >> 8) & 0xFF); }
inline BYTE FOURTH_IPADDRESS(DWORD x) { return static_cast<BYTE>(x & 0xFF); }

class CIPAddressCtrl : public CWnd {
  DECLARE_DYNAMIC(CIPAddressCtrl)
 public:
  CIPAddressCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL IsBlank() const;
  void ClearAddress();
  // Returns the number of fields that are not blank.
  int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const;
  int GetAddress(DWORD& dwAddress) const;
  void SetAddress(DWORD dwAddress);
  void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3);
  void SetFieldFocus(WORD nField);
  void SetFieldRange(int nField, BYTE nLower, BYTE nUpper);
};
