// The one rule every stored record of the router database follows when it
// reads its schema word: 0 is never written, so it marks a corrupt record;
// a schema above the reader's is a record from a newer program. The file
// readers tell the two apart by the exception's cause.
#pragma once

#include "platform/core/Exception.h"
#include "platform/core/WinTypes.h"

namespace routerdb {

// Throws CArchiveException: badSchema for a newer schema, genericException
// for schema 0.
inline void CheckSchema(WORD schema, WORD current) {
  if (schema == 0) AfxThrowArchiveException(CArchiveException::genericException);
  if (schema > current) AfxThrowArchiveException(CArchiveException::badSchema);
}

}  // namespace routerdb
