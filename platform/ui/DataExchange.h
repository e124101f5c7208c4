// Dialog data exchange: DoDataExchange moves values between members and
// controls in both directions (UpdateData(FALSE) fills the controls,
// UpdateData(TRUE) reads and checks them). A failed check shows its box,
// puts the focus on the control and makes UpdateData return FALSE.
#pragma once

#include "platform/core/Exception.h"
#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

class CWnd;

// Thrown by CDataExchange::Fail; caught by UpdateData.
class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
};

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  UINT m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;

  // The control of an id (remembered for the focus on failure).
  CWnd* PrepareCtrl(int nIDC);
  CWnd* PrepareEditCtrl(int nIDC);
  // Ends the exchange: focus to the last control, UpdateData returns FALSE.
  [[noreturn]] void Fail();
};

// Text, numbers ("Please enter an integer." / "Please enter a number."
// when the text does not parse).
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// Check boxes (0, 1, 2) and radio groups (index of the checked button from
// the group's first button, -1 none).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Combo and list boxes: selection index, selected text, exact text.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// Sliders and scroll bars: the position.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value);
// Attaches a member control object to the dialog's control (subclassing),
// once.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Checks after reading; each shows its box and fails the exchange.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
