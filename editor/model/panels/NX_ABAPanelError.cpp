/*
 * Builds the English text of one key check finding from its three integers: kind, key group and
 * key number. The kind is a position in the message table counted from 1, so the table's order,
 * the range tests and the firmware test on kinds 17-21 have to change together. GetText composes
 * the whole text and GetErrorText copies that into a caller's buffer.
 */
#include "editor/model/panels/NX_ABAPanelError.h"

IMPLEMENT_SERIAL(CNX_ABAPanelError, CNX_Error, 1)

namespace {

// Messages of kinds 1-23; kinds 17-21 are followed by the firmware text.
const char* const kABAMessages[] = {
    "is a Lock button. You must also have a Destination",
    "is a Protect button. You must also have a Destination.",
    "is a Source button. You must also have a Destination.",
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
    "is a Scroll Up button. You can have only one.",
    "is a Scroll Down button. You can have only one.",
    "is a Salvo button. ",
    "is a Command String button. ",
    "is a Page button. ",
    "is a Scroll Up button. ",
    "is a Scroll Down button. ",
    "has an invalid Page ID.",
    "You must have a Take key.",
};
constexpr int kABAKindCount = static_cast<int>(sizeof kABAMessages / sizeof kABAMessages[0]);

// Each word but the empty one ends in a space, because GetText joins the parts without a
// separator.
const char* GroupWord(int nGroup) {
  switch (nGroup) {
    case -1: return "";
    case 0: return "Auxiliary key ";
    case 1: return "Category key ";
    case 2: return "Index key ";
    case 3: return "Window key ";
    default: return "Unkown key ";
  }
}

}  // namespace

CNX_ABAPanelError::CNX_ABAPanelError() = default;
CNX_ABAPanelError::CNX_ABAPanelError(int nKind, int nGroup, int nNumber)
    : m_nKind(nKind), m_nGroup(nGroup), m_nNumber(nNumber) {}
CNX_ABAPanelError::~CNX_ABAPanelError() = default;

// The pointer refers to a static literal, so the caller must not free it.
const char* CNX_ABAPanelError::GetKindMessage(int nKind) {
  return nKind >= 1 && nKind <= kABAKindCount ? kABAMessages[nKind - 1] : nullptr;
}

CString CNX_ABAPanelError::GetText() const {
  // A default-constructed error has kind 0 and ends here, before the table is indexed.
  if (m_nKind < 1 || m_nKind > kABAKindCount) return CString("Unkown Error");
  CString text(GroupWord(m_nGroup));
  // Numbers are held from 0: 2 prints as "3 ", and -1 prints no number.
  if (m_nNumber != -1) {
    CString number;
    number.Format("%d ", m_nNumber + 1);
    text += number;
  }
  text += kABAMessages[m_nKind - 1];
  if (m_nKind >= 17 && m_nKind <= 21) {
    CString firmware;
    // The high byte is the major and the low byte the minor version: 268 is 0x010C, which gives
    // 1.12.
    firmware.Format("This feature requires firmware version %d.%d.", kKeyFeatureFirmware >> 8,
                    kKeyFeatureFirmware & 0xFF);
    text += firmware;
  }
  return text;
}

void CNX_ABAPanelError::GetErrorText(char* pBuffer, int nBufferSize) const {
  CopyMessage(GetText(), pBuffer, nBufferSize);
}
