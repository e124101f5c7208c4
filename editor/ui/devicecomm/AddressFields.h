// The IP address fields of the device communication dialogs: reading the
// four fields of an address control, the checks every dialog makes of a
// typed address, and the texts an address is shown in.
#pragma once

#include <array>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CWnd;

namespace addressfields {

using Octets = std::array<BYTE, 4>;

// The refusal of an address with a blank field (or, where asked, 0.0.0.0).
inline constexpr const char* kInvalidAddressText = "One or more IP address fields have invalid data.";

// The fields of the address control nId of the parent, first octet first
// (a blank field reads 0); the number of fields that are not blank.
int Read(CWnd& parent, int nId, Octets& octets);
// All four fields filled.
bool ReadFilled(CWnd& parent, int nId, Octets& octets);
void Show(CWnd& parent, int nId, const Octets& octets);
bool IsZero(const Octets& octets);
// "%u.%u.%u.%u".
CString Format(const Octets& octets);
// A 32-bit address with its first octet in the most significant byte.
Octets FromWord(DWORD dwAddress);
DWORD ToWord(const Octets& octets);
// A text of exactly four decimal numbers separated by dots, each taken as
// a byte; false for anything else.
bool ParseStrict(const char* lpszText, Octets& octets);

}  // namespace addressfields
