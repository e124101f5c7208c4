// CNX_NameString: one entry of a list of names (the sorted names manager,
// the ABA panel's names table): a text of at most 35 characters, the number
// the list gave it (-1 while new) and, optionally, the category-index record
// that says what the name stands for.
#pragma once

#include "platform/core/Object.h"

class CArchive;
class CNX_CategoryIndexLogical;

class CNX_NameString : public CObject {
  DECLARE_SERIAL(CNX_NameString)
 public:
  static constexpr int kMaxText = 35;

  CNX_NameString();
  // Takes ownership of the info (or none); the text is cut to 35 characters.
  CNX_NameString(const char* lpszText, CNX_CategoryIndexLogical* pInfo);
  CNX_NameString(const CNX_NameString& other);
  ~CNX_NameString() override;

  // Version 1: number, text, info flag and the info record when the flag
  // is 1. Reading another version leaves the name as it was and reads no
  // further.
  void Serialize(CArchive& ar) override;

  // Copies number and text; the info is copied only when its number is 1.
  virtual CNX_NameString& operator=(const CNX_NameString& other);
  // Same number, text, info number (none counts as 0) and equal infos of number 1.
  virtual BOOL operator==(const CNX_NameString& other) const;
  virtual BOOL operator!=(const CNX_NameString& other) const { return !(*this == other); }
  // As == without comparing the numbers.
  BOOL IsSameName(const CNX_NameString& other) const;

  int GetNumber() const { return m_nNumber; }
  void SetNumber(int nNumber) { m_nNumber = nNumber; }
  const char* GetText() const { return m_szText; }
  void SetText(const char* lpszText);
  CNX_CategoryIndexLogical* GetInfo() const { return m_pInfo; }
  // Number -1, empty text; the info is forgotten, not deleted (its owner
  // has taken it).
  void Reset();

 private:
  void CopyFrom(const CNX_NameString& other);

  int m_nNumber = -1;
  char m_szText[kMaxText + 1] = {};
  CNX_CategoryIndexLogical* m_pInfo = nullptr;
};
