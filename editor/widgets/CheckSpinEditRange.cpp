/*
 * Checks a typed number against the spin control's current range and, on failure, returns the user
 * to the edit box to correct it.
 */
#include "editor/widgets/CheckSpinEditRange.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"

BOOL CheckSpinEditRange(CSpinButtonCtrl* pSpin, CEdit* pEdit) {
  if (!pSpin || !pEdit || !pSpin->IsWindowCreated() || !pEdit->IsWindowCreated()) return FALSE;
  char text[101] = {};
  pEdit->GetWindowText(text, sizeof text);
  const int value = std::atoi(text);
  int lower = 0, upper = 0;
  pSpin->GetRange32(lower, upper);
  if (value >= lower && value <= upper) return TRUE;

  MessageBeep(MB_OK);
  char message[96];
  std::snprintf(message, sizeof message, "Please enter a value between %d and %d.", lower, upper);
  AfxMessageBox(message, MB_OK);
  // With a range of 1 to 64, typing 99 sets 64, while 0 or text without digits sets 1.
  pSpin->SetPos32(value > upper ? upper : lower);
  pEdit->SetFocus();
  pEdit->SetSel(0, -1);
  return FALSE;
}
