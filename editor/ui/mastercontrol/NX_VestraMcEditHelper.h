// CNX_VestraMcEditHelper: what the master-control edit pages share: looking
// texts up in the pages' code tables, reading the selection of combo boxes,
// and reading a machine-control choice (a kind combo and a value combo) into
// a McGpioRef. The pages make one on the stack; it keeps no state.
#pragma once

#include <cstdint>

#include "editor/model/mastercontrol/McRecords.h"
#include "platform/core/String.h"

class CComboBox;
class CEdit;
class CListBox;

#pragma pack(push, 1)
// Entries of the pages' code tables (42 bytes each): a 16-bit or an 8-bit
// code and the text shown for it.
struct McCodeText16 {
  std::uint16_t code;
  char text[40];
};
struct McCodeText8 {
  std::uint8_t code;
  char text[41];
};
#pragma pack(pop)
static_assert(sizeof(McCodeText16) == 42 && sizeof(McCodeText8) == 42, "code table entries are 42 bytes");

class CNX_VestraMcEditHelper {
 public:
  // Machine-control kinds of the kind combo's texts.
  enum ControlKind { kDisable = 0, kGpo = 1, kSerial = 2 };

  // The text of the first entry with the code, cut to fit nOutSize bytes
  // with its terminator; FALSE (and out untouched) when no entry has it.
  BOOL FindNameByCode(const McCodeText16* pTable, int nCount, int nCode, char* pOut, int nOutSize) const;
  BOOL FindNameByCode(const McCodeText8* pTable, int nCount, int nCode, char* pOut, int nOutSize) const;
  // The code of the first entry whose text equals lpszText exactly.
  BOOL FindCodeByName(const McCodeText8* pTable, int nCount, int& nCode, LPCTSTR lpszText) const;

  // The selected line's text read as a decimal number (0 without a
  // selection or a number).
  int GetComboNumber(const CComboBox* pCombo) const;
  // The selected line's text (empty without a selection).
  void GetComboText(const CComboBox* pCombo, CString& out) const;
  // "Disable" 0, "GPO" 1, "Serial" 2; any other text 0.
  int GetControlKind(LPCTSTR lpszText) const;
  // Deletes the last character of the control's text, if it has any (the
  // pages undo a keystroke beyond a length limit with it).
  void DropLastCharacter(CEdit* pEdit, int nBufferSize) const;
  // Selects the first line whose text begins with nIndex + 1 in decimal.
  void SelectListItemByNumber(CListBox* pList, int nIndex) const;
  // The kind from the kind combo; GPO: the shown GPO number - 1, or kind 0
  // with the selected line number for "No Source"; Serial: the shown
  // serial device id, or kind 0 for "None" (index kept); Disable: the
  // index is kept.
  void ReadMachineControl(McGpioRef& out, const CComboBox* pKind, const CComboBox* pValue) const;
};
