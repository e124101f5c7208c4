/*
 * Describes one problem with a panel key by type, bank and index, and builds the sentence when
 * asked. The bank picks the opening words, the index gives the key number and the type picks the
 * ending. GetErrorText passes the same sentence to CopyMessage for the caller's buffer.
 */
#include "editor/model/panels/NX_SBAPanelError.h"

IMPLEMENT_SERIAL(CNX_SBAPanelError, CNX_Error, 1)

namespace {

// The place in this table is the type number, counted from 1. Inserting or moving an entry changes
// the message of the types after it; new ones belong at the end.
const char* const kSBAMessages[] = {
    "is a Lock button. You must also have a Destination",
    "is a Protect button. You must also have a Destination",
    "is a Source button. You must also have a Destination",
    "is a Take button. You must also have a Source and Destination, or a Crosspoint.",
    "is a Shift button. You must also have a Salvo or CommandString.",
    "is a Clear button. You must also have a Take.",
    "is a Follow button. You must also have 2 BreakAways.",
    "is a Take button. You can have only one.",
    "is a Panel Enable button. You can have only one.",
    "is a Lock button. You can have only one.",
    "is a Protect button. You can have only one.",
    "is a Shift button. You can have only one.",
    "is a Clear button. You can have only one.",
    "is a Follow button. You can have only one.",
    "is a Panel Status button. You can have only one.",
    "has an out of range Source index.",
    "has an out of range Destination index.",
    "has an out of range Salvo index.",
    "has no assigned level.",
};
constexpr int kTypeCount = static_cast<int>(sizeof kSBAMessages / sizeof kSBAMessages[0]);

}  // namespace

CNX_SBAPanelError::CNX_SBAPanelError() = default;
CNX_SBAPanelError::CNX_SBAPanelError(int nType, int nBank, int nIndex)
    : m_nType(nType), m_nBank(nBank), m_nIndex(nIndex) {}
CNX_SBAPanelError::~CNX_SBAPanelError() = default;

const char* CNX_SBAPanelError::GetTypeMessage(int nType) {
  // Type 1 is the first entry and 19 the last; others, including 0, give nullptr, which GetText
  // tests for.
  return nType >= 1 && nType <= kTypeCount ? kSBAMessages[nType - 1] : nullptr;
}

CString CNX_SBAPanelError::GetText() const {
  const char* pszMessage = GetTypeMessage(m_nType);
  if (pszMessage == nullptr) return CString("Unkown Error");
  CString text;
  // Bank 0 holds two kinds of key: indexes 0 and 1 are auxiliary keys 1 and 2, and breakaway keys
  // start at index 2 with their own count from 1.
  const bool bBreakaway = m_nBank == 0 && m_nIndex > 1;
  switch (m_nBank) {
    case 0: text = bBreakaway ? "Breakaway key " : "Auxiliary key "; break;
    case 1: text = "Source key "; break;
    case 2: text = "Destination key "; break;
    default: text = "Unkown key "; break;
  }
  CString number;
  // Breakaway index 2 prints as 1, and index 4 in another bank as 5. Type 16 in bank 1 at index 4
  // reads "Source key 5 has an out of range Source index."
  number.Format("%d ", bBreakaway ? m_nIndex - 1 : m_nIndex + 1);
  text += number;
  text += pszMessage;
  return text;
}

void CNX_SBAPanelError::GetErrorText(char* pBuffer, int nBufferSize) const {
  CopyMessage(GetText(), pBuffer, nBufferSize);
}
