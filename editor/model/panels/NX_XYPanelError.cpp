/*
 * Turns one finding of the XY panel check into the sentence shown to the user. The kind is
 * range-checked first; whole-panel kinds then give their message alone, and key kinds get a bank
 * word and key number in front. Kinds below 15 borrow their message from CNX_ABAPanelError, so
 * both message sources share one run of numbers.
 */
#include "editor/model/panels/NX_XYPanelError.h"

#include "editor/model/panels/NX_ABAPanelError.h"

IMPLEMENT_SERIAL(CNX_XYPanelError, CNX_Error, 1)

namespace {

// Messages of kinds 15-27, as the panel has always shown them (kinds 1-14
// are those of the ABA panels); the panel kinds get their full stop when
// the text is composed.
constexpr int kFirstOwnKind = 15;
// Position decides the kind: entry 0 is kind 15, entry 12 is kind 27. An entry inserted in the
// middle would renumber those after it, while IsPanelKind tests fixed numbers.
const char* const kXYMessages[] = {
    "is a Lock button. You can't have a Lock button on a Dual-Bus panel",
    "is a Protect button. You can't have a Protect button on a Dual-Bus panel",
    "is a Take button. You can't have a Take button on a Dual-Bus panel",
    "When panel has pages, each page requires a \"Page Up\" or \"Page Down\" button (or both)",
    "is a Page Up button. You can have only one.",
    "is a Page Down button. You can have only one.",
    "is a Destination Status button. You can have only one.",
    "is a Source Status button. You can have only one.",
    "Shift exists on the panel, but not on this page.  Add one to this page for Salvo and Command buttons",
    "is a Destination Status button. You must also have a Destination",
    "is a Source Status button. You must also have a Source",
    "Some Pages are not reachable.  Make sure Page Ups and Page Downs are properly placed",
    "Panel does not have an enabled level.  Needs at least one enabled level",
};
// The highest valid kind, 14 + 13 entries = 27; it follows the table when entries are appended.
constexpr int kXYKindCount = kFirstOwnKind - 1 + static_cast<int>(sizeof kXYMessages / sizeof kXYMessages[0]);

// Indexes the table unchecked, so callers must first hold the kind to 1..kXYKindCount.
const char* KindMessage(int nKind) {
  return nKind < kFirstOwnKind ? CNX_ABAPanelError::GetKindMessage(nKind) : kXYMessages[nKind - kFirstOwnKind];
}

const char* BankWord(int nBank) {
  switch (nBank) {
    case 0: return "Auxiliary key ";
    case 1: return "Destination key ";
    case 2: return "Source key ";
    default: return "Unkown key ";
  }
}

}  // namespace

CNX_XYPanelError::CNX_XYPanelError() = default;
CNX_XYPanelError::CNX_XYPanelError(int nKind, int nBank, int nIndex) : m_nKind(nKind), m_nBank(nBank), m_nIndex(nIndex) {}
CNX_XYPanelError::~CNX_XYPanelError() = default;

CString CNX_XYPanelError::GetText() const {
  if (m_nKind < 1 || m_nKind > kXYKindCount) return CString("Unkown Error");
  if (IsPanelKind(m_nKind)) return CString(KindMessage(m_nKind)) + ".";
  CString text;
  // Indexes count from 0, printed numbers from 1: kind 19, bank 2, index 4 gives "Source key 5 is
  // a Page Up button. You can have only one."
  text.Format("%s%d %s", BankWord(m_nBank), m_nIndex + 1, KindMessage(m_nKind));
  return text;
}

void CNX_XYPanelError::GetErrorText(char* pBuffer, int nBufferSize) const {
  CopyMessage(GetText(), pBuffer, nBufferSize);
}
