/*
 * Converts an IP address between the address control, a 32-bit word and dotted text, with four
 * octets as the common form in between. Octet 0 is the first number shown and the top byte of the
 * word.
 */
#include "editor/ui/devicecomm/AddressFields.h"

#include <cctype>
#include <cstdlib>

#include "platform/ui/IPAddressCtrl.h"

namespace addressfields {

int Read(CWnd& parent, int nId, Octets& octets) {
  auto* control = static_cast<CIPAddressCtrl*>(parent.GetDlgItem(nId));
  octets = {};
  if (control == nullptr) return 0;
  return control->GetAddress(octets[0], octets[1], octets[2], octets[3]);
}

bool ReadFilled(CWnd& parent, int nId, Octets& octets) { return Read(parent, nId, octets) == 4; }

void Show(CWnd& parent, int nId, const Octets& octets) {
  if (auto* control = static_cast<CIPAddressCtrl*>(parent.GetDlgItem(nId)))
    control->SetAddress(octets[0], octets[1], octets[2], octets[3]);
}

bool IsZero(const Octets& octets) { return (octets[0] | octets[1] | octets[2] | octets[3]) == 0; }

CString Format(const Octets& octets) {
  CString text;
  text.Format("%u.%u.%u.%u", octets[0], octets[1], octets[2], octets[3]);
  return text;
}

Octets FromWord(DWORD dwAddress) {
  // The casts drop the higher bits: 0xC0A80105 gives 192, 168, 1, 5.
  return {static_cast<BYTE>(dwAddress >> 24), static_cast<BYTE>(dwAddress >> 16), static_cast<BYTE>(dwAddress >> 8),
          static_cast<BYTE>(dwAddress)};
}

DWORD ToWord(const Octets& octets) {
  return (static_cast<DWORD>(octets[0]) << 24) | (static_cast<DWORD>(octets[1]) << 16) |
         (static_cast<DWORD>(octets[2]) << 8) | octets[3];
}

bool ParseStrict(const char* lpszText, Octets& octets) {
  if (lpszText == nullptr) return false;
  const char* p = lpszText;
  Octets read{};
  for (int i = 0; i < 4; ++i) {
    // strtol would also take leading blanks or a sign, so a digit must come first.
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end - p > 10) return false;
    // Only the low byte is kept: 300 becomes 44.
    read[static_cast<size_t>(i)] = static_cast<BYTE>(value & 0xFF);
    p = end;
    if (i < 3) {
      if (*p != '.') return false;
      ++p;
    }
  }
  if (*p != '\0') return false;
  // The caller's octets change only once the whole text has passed.
  octets = read;
  return true;
}

}  // namespace addressfields
