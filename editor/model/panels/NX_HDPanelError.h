// CNX_HDPanelError: one finding of the key check of the 12x2 panel
// (CHDPanelButtonValidator): the error type (1-22), the bank (0 auxiliary
// keys, 1 crosspoint keys) and the key's index in its bank. Types 1-19 read
// as on the 16x1 SBA panel; 20-22 are the Swap, Dual Locks and Dual
// Protects keys whose destinations no key of the panel holds. Crosspoint
// keys are numbered within their row:
//   "Crosspoint key 4 at bottom row is a Take button. You can have only one."
// A type outside 1-22 reads "Unkown Error". Nothing of it is stored.
#pragma once

#include "editor/link/NX_Error.h"

class CNX_HDPanelError : public CNX_Error {
  DECLARE_SERIAL(CNX_HDPanelError)
 public:
  CNX_HDPanelError();
  CNX_HDPanelError(int nType, int nBank, int nIndex);
  ~CNX_HDPanelError() override;

  void GetErrorText(char* pBuffer, int nBufferSize) const override;
  // The composed text, whole.
  CString GetText() const;

  int GetErrorType() const { return m_nType; }
  void SetErrorType(int nType) { m_nType = nType; }
  int GetBank() const { return m_nBank; }
  void SetBank(int nBank) { m_nBank = nBank; }
  int GetKeyIndex() const { return m_nIndex; }
  void SetKeyIndex(int nIndex) { m_nIndex = nIndex; }

 private:
  int m_nType = 0;
  int m_nBank = 0;
  int m_nIndex = 0;
};
