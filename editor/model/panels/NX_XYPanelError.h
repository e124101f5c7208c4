// CNX_XYPanelError: one finding of the key check of an XY-family panel
// (CHardPanelButtonValidator): the kind of problem (1-27), the key bank (0
// auxiliary keys, 1 destination keys, 2 source keys) and the key's index in
// its bank. A key's text is the bank word, the key number counted from 1
// and the kind's message:
//   "Source key 5 is a Source button. You must also have a Destination."
// The kinds about the whole panel (18, 23, 26, 27) read their message and a
// full stop alone. A kind outside 1-27 reads "Unkown Error". Nothing of it
// is stored.
#pragma once

#include "editor/link/NX_Error.h"

class CNX_XYPanelError : public CNX_Error {
  DECLARE_SERIAL(CNX_XYPanelError)
 public:
  CNX_XYPanelError();
  CNX_XYPanelError(int nKind, int nBank, int nIndex);
  ~CNX_XYPanelError() override;

  void GetErrorText(char* pBuffer, int nBufferSize) const override;
  // The composed text, whole.
  CString GetText() const;

  int GetKind() const { return m_nKind; }
  void SetKind(int nKind) { m_nKind = nKind; }
  int GetKeyBank() const { return m_nBank; }
  void SetKeyBank(int nBank) { m_nBank = nBank; }
  int GetKeyIndex() const { return m_nIndex; }
  void SetKeyIndex(int nIndex) { m_nIndex = nIndex; }

  // Whether the kind is about the whole panel rather than one key.
  static bool IsPanelKind(int nKind) { return nKind == 18 || nKind == 23 || nKind == 26 || nKind == 27; }

 private:
  int m_nKind = 0;
  int m_nBank = 0;
  int m_nIndex = 0;
};
