// CSerial: a serial protocol port of a Stravel frame (type "Serial"): bits
// per second, data bits and the parity, stop-bits and mode codes, each -1
// until set.
//
// Codes: parity 0 "Even", 1 "Mark", 2 "None", 3 "Odd", 4 "Space"; stop bits
// 0 "1", 1 "1.5", 2 "2"; mode 0 "RS232", 1 "RS422".
//
// Stored record: the CPort record, then w16 1 | i32 bits per second, data
// bits, parity, stop bits, mode. Another version word leaves the settings
// (an archive error in a database file).
#pragma once

#include "editor/model/families/stravel/Port.h"

class CSerial : public CPort {
  DECLARE_SERIAL(CSerial)
 public:
  static constexpr WORD kSerialVersion = 1;

  CSerial();
  CSerial(const CSerial& other);
  ~CSerial() override;

  void Serialize(CArchive& ar) override;
  // Copies only from a port of the same type text (with case); the five
  // settings only from another serial port.
  CPort& operator=(const CPort& other) override;
  CSerial& operator=(const CSerial& other);
  // FALSE across type texts or classes; else every field.
  BOOL operator==(const CPort& other) const override;

  int GetBaudRate() const { return m_nBaudRate; }
  void SetBaudRate(int n) { m_nBaudRate = n; }
  int GetDataBits() const { return m_nDataBits; }
  void SetDataBits(int n) { m_nDataBits = n; }
  int GetParity() const { return m_nParity; }
  void SetParity(int n) { m_nParity = n; }
  int GetStopBits() const { return m_nStopBits; }
  void SetStopBits(int n) { m_nStopBits = n; }
  int GetMode() const { return m_nMode; }
  void SetMode(int n) { m_nMode = n; }

  // The name of the current code; empty outside the table.
  CString GetParityText() const;
  CString GetStopBitsText() const;
  CString GetModeText() const;
  // The code of the first name equal without case; another name changes
  // nothing.
  void SetParityFromText(LPCTSTR lpsz);
  void SetStopBitsFromText(LPCTSTR lpsz);
  void SetModeFromText(LPCTSTR lpsz);

 private:
  int m_nBaudRate = -1;
  int m_nDataBits = -1;
  int m_nParity = -1;
  int m_nStopBits = -1;
  int m_nMode = -1;
};
