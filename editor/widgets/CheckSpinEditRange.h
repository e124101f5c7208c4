// The range check of the editor's small number dialogs: the number typed
// into an edit box must lie in the range of the spin control beside it.
#pragma once

#include "platform/core/WinTypes.h"

class CSpinButtonCtrl;
class CEdit;

// Reads the edit's number (at most 100 characters, leading digits as the C
// library reads them, 0 when there are none). Inside the spin's range it
// returns TRUE and does nothing. Outside it beeps, shows "Please enter a
// value between %d and %d.", sets the spin to the upper bound when the
// number was above it and to the lower bound otherwise, gives the edit the
// focus with its text selected and returns FALSE.
BOOL CheckSpinEditRange(CSpinButtonCtrl* pSpin, CEdit* pEdit);
