// CNX_SBAPanelError: one finding of the key check of the 16x1 SBA panel
// (CSBAPanelButtonValidator): the error type (1-19), the bank (0 auxiliary
// keys, 1 source keys, 2 the destination key) and the key's index in its
// bank. Its text is the bank's name word, the key number and the type's
// message:
//   "Source key 5 is a Take button. You can have only one."
// Auxiliary keys 2 and 3 are the breakaway keys 1 and 2. A type outside
// 1-19 reads "Unkown Error". Nothing of it is stored.
#pragma once

#include "editor/link/NX_Error.h"

class CNX_SBAPanelError : public CNX_Error {
  DECLARE_SERIAL(CNX_SBAPanelError)
 public:
  CNX_SBAPanelError();
  CNX_SBAPanelError(int nType, int nBank, int nIndex);
  ~CNX_SBAPanelError() override;

  void GetErrorText(char* pBuffer, int nBufferSize) const override;
  // The composed text, whole.
  CString GetText() const;
  // The message of a type without name word or number; null outside 1-19.
  // The 12x2 panel's records share them.
  static const char* GetTypeMessage(int nType);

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
