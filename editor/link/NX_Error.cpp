#include "editor/link/NX_Error.h"

#include <cstring>

IMPLEMENT_SERIAL(CNX_Error, CObject, 1)

CNX_Error::CNX_Error() = default;
CNX_Error::~CNX_Error() = default;

void CNX_Error::GetErrorText(char*, int) const {}

void CNX_Error::CopyMessage(const CString& message, char* pBuffer, int nBufferSize) {
  if (pBuffer == nullptr || nBufferSize <= 0) return;
  const int nLength = message.GetLength();
  if (nLength < nBufferSize) {
    std::memcpy(pBuffer, static_cast<const char*>(message), static_cast<std::size_t>(nLength) + 1);
  } else {
    pBuffer[0] = 0;
  }
}
