// SortElement: a table of texts sorted by a key with the C library's
// quicksort; the text export of the logical database writes its names in
// alphabetical order through it. Each entry holds the key, the full text as
// given and two texts that travel with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// A fixed number of entries, filled by index, sorted by key, read by index.
class SortElement {
 public:
  // Result codes.
  static constexpr int kOk = 0;
  static constexpr int kBadArgument = -1;
  static constexpr int kNotReady = -3;
  // The state once storage is allocated.
  static constexpr int kAllocated = 51;
  // Every text is shorter than this; longer texts are cut.
  static constexpr int kTextSize = 4096;
  // The nominal size of one record: four texts.
  static constexpr int kRecordSize = 4 * kTextSize;
  // Option bits.
  static constexpr int kOptionNoCase = 1;
  static constexpr int kOptionRemoveBlanks = 4;

  SortElement();
  virtual ~SortElement();
  SortElement(const SortElement&) = delete;
  SortElement& operator=(const SortElement&) = delete;

  // Makes room for nCount empty entries; nWidth (3 to 4096) is only
  // checked. kBadArgument for a count below 1 or a width out of range,
  // kNotReady without memory.
  virtual int Allocate(int nCount, int nWidth);
  // Codes 1, 2, 4 and 8 set that option bit; others give kBadArgument.
  virtual int SetOption(int nCode);
  // Stores the text as full text and as key (without blanks under option
  // 4) and the two extra texts (empty when null).
  virtual int SetEntry(int nIndex, LPCSTR lpszText, LPCSTR lpszExtra1, LPCSTR lpszExtra2);
  // Sorts all entries by key, byte by byte or without case (option 1).
  virtual int Sort();
  // Copies the entry's full text (not the key) and the extra texts into the
  // outputs that are not null; each output holds kTextSize characters.
  virtual int GetEntry(int nIndex, LPSTR lpszText, LPSTR lpszExtra1, LPSTR lpszExtra2) const;
  // Copies up to 4096 characters of the source without its blanks (code
  // 32; tabs stay) and terminates the copy; the destination holds
  // kTextSize + 1 characters.
  virtual int RemoveBlanks(LPCSTR lpszSource, LPSTR lpszDest) const;

  // The same entry into texts of any length.
  int GetEntry(int nIndex, CString& rText, CString* pExtra1 = nullptr, CString* pExtra2 = nullptr) const;

  // The names the logical database's other callers know these by.
  int Init(int nCount, int nWidth) { return Allocate(nCount, nWidth); }
  int Add(int nIndex, LPCSTR lpszText, LPCSTR lpszExtra1, LPCSTR lpszExtra2) {
    return SetEntry(nIndex, lpszText, lpszExtra1, lpszExtra2);
  }
  int Get(int nIndex, LPSTR lpszText, LPSTR lpszExtra1, LPSTR lpszExtra2) const {
    return GetEntry(nIndex, lpszText, lpszExtra1, lpszExtra2);
  }

  int GetState() const { return m_nState; }
  int GetCount() const { return m_nCount; }
  int GetRecordSize() const { return m_nRecordSize; }
  int GetOptions() const { return m_nOptions; }

 private:
  // One entry; the texts take only the room they need.
  struct Record {
    std::string key;
    std::string text;
    std::string extra1;
    std::string extra2;
  };

  // Frees the entries and forgets the count.
  void Free();
  // Checks shared by the two readers: kOk or the result code to return.
  int CheckIndex(int nIndex) const;

  int m_nState = 0;
  std::vector<Record> m_records;
  int m_nCount = 0;
  int m_nRecordSize = 0;
  int m_nOptions = 0;
};
