// CNX_CommandString: a named sequence of up to 30 bytes that a Command
// String key (function code 6) sends to the router system. It is held as
// hexadecimal text (two upper-case digits per byte), which is what is
// stored; the plain text is computed from it.
//
// Stored record: w16 1 | w16 20 + the 21 bytes of the label field | w16 60
// + the 61 bytes of the hex field | w16 command ID (read unsigned). The two
// lengths are read and ignored; the label and hex fields are cut at 20 and
// 60 characters on load. Another schema reads nothing more.
#pragma once

#include "platform/core/Object.h"

class CArchive;

class CNX_CommandString : public CObject {
  DECLARE_SERIAL(CNX_CommandString)
 public:
  static constexpr int kMaxLabel = 20;
  static constexpr int kMaxHex = 60;
  static constexpr int kMaxBytes = 30;

  CNX_CommandString();
  CNX_CommandString(const CNX_CommandString& other);
  ~CNX_CommandString() override;

  void Serialize(CArchive& ar) override;
  // Copies label, hex text and command ID; == compares them, so an edit of
  // a command list shows as a change.
  virtual CNX_CommandString& operator=(const CNX_CommandString& other);
  virtual BOOL operator==(const CNX_CommandString& other) const;
  virtual BOOL operator!=(const CNX_CommandString& other) const { return !(*this == other); }

  // A label of more than 20 characters is refused (FALSE, label kept).
  BOOL SetText(const char* lpszLabel);
  const char* GetText() const { return m_szLabel; }
  // Stored without checking; more than 60 characters is refused.
  BOOL SetHexText(const char* lpszHex);
  // The stored hex text after a check: one character other than 0-9 and
  // A-F first turns it into a single blank.
  const char* GetHexText();
  // The hex text as stored, unchecked.
  const char* GetStoredHexText() const { return m_szHex; }
  // Up to 30 characters become two hex digits each; longer is refused.
  BOOL SetAsciiText(const char* lpszText);
  // One character per pair of hex digits (an odd last digit is ignored).
  const char* GetAsciiText();
  void SetCommandId(int nId) { m_nCommandId = nId; }
  int GetCommandId() const { return m_nCommandId; }

  // The command's bytes (at most 30) from the checked hex text.
  int GetBytes(unsigned char* pOut);

 private:
  char m_szLabel[kMaxLabel + 1];
  char m_szHex[kMaxHex + 1];
  char m_szAscii[kMaxHex / 2 + 2];
  int m_nCommandId = 0;
};
