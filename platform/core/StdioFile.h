// CStdioFile: a buffered CFile that reads and writes lines of text. Lines
// may end in "\r\n" or "\n" (files come from Windows machines as well as
// from this one); ReadString hands back "\n" either way. WriteString writes
// its text exactly as given: "\n" stays "\n" on Linux, and a caller that
// needs Windows line ends (a protocol log) writes "\r\n" itself.
#pragma once

#include <string>

#include "platform/core/File.h"

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)
 public:
  CStdioFile();
  // Opens or throws CFileException.
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;

  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

  // The next line without its line end. FALSE at the end of the file when
  // nothing was left to read (an empty line is TRUE and an empty string).
  virtual BOOL ReadString(CString& rString);
  // At most nMax - 1 characters of the next line, its '\n' included when it
  // fits; the rest of a longer line comes with the next call. nullptr at the
  // end of the file.
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  virtual void WriteString(LPCTSTR lpsz);

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override;
  ULONGLONG GetPosition() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

 private:
  // Next byte without consuming it, or -1 at the end of the file.
  int Peek();
  bool FillBuffer();
  void FlushWrites() const;
  void DropReadAhead();

  std::string m_readBuf;   // bytes read from the descriptor...
  size_t m_readPos = 0;    // ...of which these are consumed
  mutable std::string m_writeBuf;  // bytes written but not yet handed over
};
