// CNX_ABAPanelError: one finding of the key check of an ABA panel
// (CPanelButtonValidator): the kind of problem (1-23), the key group (0
// fixed keys, 1 category keys, 2 the second category block of the 2RU
// panels, 3 window keys; -1 none) and the key's number in its group (-1
// none). Its text is the group word, the key number counted from 1 and the
// kind's message:
//   "Category key 3 is a Take button. You can have only one."
// A kind outside 1-23 reads "Unkown Error". Nothing of it is stored.
#pragma once

#include "editor/link/NX_Error.h"

class CNX_ABAPanelError : public CNX_Error {
  DECLARE_SERIAL(CNX_ABAPanelError)
 public:
  // The first firmware that knows Salvo, Command String, Page and Scroll keys (1.12).
  static constexpr int kKeyFeatureFirmware = 268;

  CNX_ABAPanelError();
  CNX_ABAPanelError(int nKind, int nGroup, int nNumber);
  ~CNX_ABAPanelError() override;

  void GetErrorText(char* pBuffer, int nBufferSize) const override;
  // The composed text, whole.
  CString GetText() const;
  // The message of a kind, without group word, number or firmware text;
  // null outside 1-23. Kinds 1-14 read the same on every hardware panel.
  static const char* GetKindMessage(int nKind);

  int GetKind() const { return m_nKind; }
  void SetKind(int nKind) { m_nKind = nKind; }
  int GetKeyGroup() const { return m_nGroup; }
  void SetKeyGroup(int nGroup) { m_nGroup = nGroup; }
  int GetKeyNumber() const { return m_nNumber; }
  void SetKeyNumber(int nNumber) { m_nNumber = nNumber; }

 private:
  int m_nKind = 0;
  int m_nGroup = -1;
  int m_nNumber = -1;
};
