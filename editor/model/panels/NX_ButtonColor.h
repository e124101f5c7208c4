// CNX_ButtonColor: the key colour and text colour of each key function code
// (0-39), and the "Use Colors when Printing Key Caps" switch. The document
// keeps one, loaded from and saved to "butncolr.dat" in the program folder.
//
// Stored record (schema 2, reads 1-2):
//   w16 2 | w16 40 | 40 x (u32 key colour, u32 text colour) | w16 print switch
// Reading resets the defaults first; schema 1 has no print switch. A count
// above 40 refuses the record (the table has 40 entries).
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CNX_ButtonColor : public CObject {
  DECLARE_SERIAL(CNX_ButtonColor)
 public:
  static constexpr int kCount = 40;
  static constexpr COLORREF kDefaultKeyColor = 0x0000FF00;  // green
  static constexpr COLORREF kDefaultTextColor = 0;          // black
  // The program folder's file.
  static constexpr const char* kFileName = "butncolr.dat";

  CNX_ButtonColor();
  CNX_ButtonColor(const CNX_ButtonColor& other);
  ~CNX_ButtonColor() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_ButtonColor& operator=(const CNX_ButtonColor& other);
  virtual BOOL operator==(const CNX_ButtonColor& other) const;
  virtual BOOL operator!=(const CNX_ButtonColor& other) const { return !(*this == other); }

  // Codes outside 0-39 give black and change nothing.
  COLORREF GetKeyColor(int nCode) const;
  void SetKeyColor(int nCode, COLORREF color);
  COLORREF GetTextColor(int nCode) const;
  void SetTextColor(int nCode, COLORREF color);
  BOOL UseColorsForKeyCaps() const { return m_bUseForKeyCaps; }
  void SetUseColorsForKeyCaps(BOOL bUse) { m_bUseForKeyCaps = bUse ? 1 : 0; }
  // All keys green, all texts black, switch off.
  void SetDefaults();

  // Reads the whole file (strict): the table changes only when the file was
  // read completely. Result codes of StoredRecord.h (kStoredFileOk, ...).
  int LoadFile(const char* lpszPath, CString* pError = nullptr);
  // Writes the table; the old file stays when the write fails.
  int SaveFile(const char* lpszPath);

 private:
  COLORREF m_keyColors[kCount];
  COLORREF m_textColors[kCount];
  BOOL m_bUseForKeyCaps = 0;
};
