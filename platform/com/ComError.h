// CComError: the error a component object's call raises when it fails: the
// failing result code, the error's text and the name of the interface whose
// operation failed. The router-service objects throw it; their callers catch
// it and report the text.
#pragma once

#include <exception>
#include <string>

#include "platform/com/ComTypes.h"

class CComError : public std::exception {
 public:
  CComError(HRESULT hr, std::string description, std::string interfaceName);

  HRESULT Error() const { return m_hr; }
  const std::string& Description() const { return m_description; }
  const std::string& Interface() const { return m_interface; }
  // The description, or "Error 0x%08X" of the code when there is none.
  std::string ErrorMessage() const;

  const char* what() const noexcept override { return m_description.c_str(); }

 private:
  HRESULT m_hr;
  std::string m_description;
  std::string m_interface;
};
