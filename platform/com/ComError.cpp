/*
 * Keeps a failed call's code and texts, and words an error without a description from its code:
 * E_FAIL gives "Error 0x80004005".
 */
#include "platform/com/ComError.h"

#include <cstdio>
#include <utility>

CComError::CComError(HRESULT hr, std::string description, std::string interfaceName)
    : m_hr(hr), m_description(std::move(description)), m_interface(std::move(interfaceName)) {}

std::string CComError::ErrorMessage() const {
  if (!m_description.empty()) return m_description;
  char text[32];
  std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<unsigned>(m_hr));
  return text;
}
