/*
 * Turns one finding of a panel's key check (error type, bank and key index) into a readable
 * sentence. GetText looks up the message first and then puts the key's position in front of it.
 * GetErrorText passes that same text to CopyMessage for callers with a buffer.
 */
#include "editor/model/panels/NX_HDPanelError.h"

#include "editor/model/panels/NX_SBAPanelError.h"

IMPLEMENT_SERIAL(CNX_HDPanelError, CNX_Error, 1)

namespace {

// Types 20-22; 1-19 are the single-bus panel's.
const char* TypeMessage(int nType) {
  switch (nType) {
    case 20: return "is a Swap button. It has destination(s) are not in used.";
    case 21: return "is a Dual Locks button. It has destination(s) are not in used.";
    case 22: return "is a Dual Protects button. It has destination(s) are not in used.";
    default: return CNX_SBAPanelError::GetTypeMessage(nType);
  }
}

}  // namespace

CNX_HDPanelError::CNX_HDPanelError() = default;
CNX_HDPanelError::CNX_HDPanelError(int nType, int nBank, int nIndex)
    : m_nType(nType), m_nBank(nBank), m_nIndex(nIndex) {}
CNX_HDPanelError::~CNX_HDPanelError() = default;

CString CNX_HDPanelError::GetText() const {
  const char* pszMessage = TypeMessage(m_nType);
  if (pszMessage == nullptr) return CString("Unkown Error");
  CString text;
  CString number;
  // Indexes 0 and 1 of bank 0 are left to the last branch as auxiliary keys 1 and 2, so index 2
  // reads "Breakaway key 1".
  if (m_nBank == 0 && m_nIndex > 1) {
    text = "Breakaway key ";
    number.Format("%d ", m_nIndex - 1);
  } else if (m_nBank == 1) {
    text = "Crosspoint key ";
    // Both rows share one 0-based index: 15 gives key 4 at the bottom row (15 - 11), and 3 gives
    // key 4 at the top row.
    if (m_nIndex >= 12 && m_nIndex <= 23)
      number.Format("%d at bottom row ", m_nIndex - 11);
    else
      number.Format("%d at top row ", m_nIndex + 1);
  } else {
    text = m_nBank == 0 ? "Auxiliary key " : "Unkown key ";
    number.Format("%d ", m_nIndex + 1);
  }
  text += number;
  text += pszMessage;
  return text;
}

void CNX_HDPanelError::GetErrorText(char* pBuffer, int nBufferSize) const {
  CopyMessage(GetText(), pBuffer, nBufferSize);
}
