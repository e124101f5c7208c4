// CInPlaceIPEdit: the per-edit editor of an IP address in a report list's
// cell. It behaves as the text editor, but checks the address when it
// loses the focus: a valid address is reported in its plain form, an
// invalid one keeps the editor open with a message.
#pragma once

#include "editor/widgets/InPlaceEdit.h"

// Bits of the validation flags.
constexpr UINT IPEDIT_CHECK_ADDRESS = 0x1;  // the text must be an IPv4 address
constexpr UINT IPEDIT_WITH_PORT = 0x2;      // the address carries ":port"

// The message of an address that does not read.
extern const char* const kInvalidIPAddressText;

// The address editor of one cell edit: the text editor with a check at its end.
class CInPlaceIPEdit : public CInPlaceEdit {
  DECLARE_DYNAMIC(CInPlaceIPEdit)

 public:
  // As CInPlaceEdit, with the validation flags (IPEDIT_*).
  CInPlaceIPEdit(CWnd* pList, const RECT& rect, DWORD dwStyle, UINT nValidation, UINT nID, int nItem, int nSubItem,
                 LPCSTR lpszInitText);
  ~CInPlaceIPEdit() override;

  // Checks and rewrites a text by the flags: "%d.%d.%d.%d" (anything after
  // the fourth number dropped) or "%d.%d.%d.%d:%d", parts 0 to 255 and the
  // port 1 to 65535. Without bit 0 every text passes unchanged.
  static bool NormaliseAddress(UINT nValidation, const CString& text, CString& rResult);

  UINT GetValidation() const { return m_nValidation; }

 protected:
  bool FinalText(CString& rText) override;

  UINT m_nValidation;
};
