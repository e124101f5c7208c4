#include "editor/comm/bridge/ServiceNumbers.h"

#include <cstdint>
#include <cstdlib>

int ServiceNumber(const char* lpszText) {
  if (lpszText == nullptr) return 0;
  const long long value = std::strtoll(lpszText, nullptr, 10);
  return static_cast<int>(static_cast<std::uint32_t>(value));
}

CString ServiceText(int nValue) {
  CString text;
  text.Format("%d", nValue);
  return text;
}
