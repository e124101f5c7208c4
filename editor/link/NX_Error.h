// CNX_Error: one problem found by a control panel's configuration check.
// The checks do not stop at the first problem: each broken rule adds one
// record to the caller's CNX_ErrorList. The base holds nothing; each panel
// family's record class adds its fields and messages. Records are never
// stored: they are rebuilt by running the check again.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CNX_Error : public CObject {
  DECLARE_SERIAL(CNX_Error)
 public:
  CNX_Error();
  ~CNX_Error() override;

  // Writes the record's message, one line, into the buffer. The base
  // writes nothing and leaves the buffer as it was.
  virtual void GetErrorText(char* pBuffer, int nBufferSize) const;

 protected:
  // What every record class does with its composed message: copies it with
  // its terminator when it is shorter than the buffer, else stores an
  // empty text. A message is never cut.
  static void CopyMessage(const CString& message, char* pBuffer, int nBufferSize);
};
