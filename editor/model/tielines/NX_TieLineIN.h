// CNX_TieLineIN: the input end of one tie line, kept by the destination
// frame on the level the tie line arrives on. The matching output record on
// the source frame carries the same connection number.
//
// Stored record, version 2 (reads 1-2), every value a 16-bit word:
//   2 | connection no. | source frame | source level | input | signal type |
//   thread timeout | remote-inputs ID (version 2)
// The connection number and the remote-inputs ID read 0xFFFF back as -1; the
// other words come back zero-extended. The position is not stored.
#pragma once

#include "platform/core/Object.h"

class CArchive;

class CNX_TieLineIN : public CObject {
  DECLARE_SERIAL(CNX_TieLineIN)
 public:
  static constexpr WORD kVersion = 2;
  static constexpr int kDefaultSignalType = 30;
  static constexpr int kDefaultThreadTimeout = 60;

  CNX_TieLineIN();
  CNX_TieLineIN(int nSourceFrameID, int nSourceLevel, int nInputNumber, int nSignalType, int nThreadTimeout);
  CNX_TieLineIN(const CNX_TieLineIN& other);
  ~CNX_TieLineIN() override;

  void Serialize(CArchive& ar) override;
  // Copies and compares the seven stored fields (not the position).
  virtual CNX_TieLineIN& operator=(const CNX_TieLineIN& other);
  virtual BOOL operator==(const CNX_TieLineIN& other) const;
  virtual BOOL operator!=(const CNX_TieLineIN& other) const { return !(*this == other); }

  int GetConnectionNumber() const { return m_nConnectionNumber; }
  void SetConnectionNumber(int n) { m_nConnectionNumber = n; }
  int GetSourceFrameID() const { return m_nSourceFrameID; }
  void SetSourceFrameID(int n) { m_nSourceFrameID = n; }
  int GetSourceLevel() const { return m_nSourceLevel; }
  void SetSourceLevel(int n) { m_nSourceLevel = n; }
  int GetInputNumber() const { return m_nInputNumber; }
  void SetInputNumber(int n) { m_nInputNumber = n; }
  int GetSignalType() const { return m_nSignalType; }
  void SetSignalType(int n) { m_nSignalType = n; }
  int GetThreadTimeout() const { return m_nThreadTimeout; }
  void SetThreadTimeout(int n) { m_nThreadTimeout = n; }
  int GetRemoteInputsID() const { return m_nRemoteInputsID; }
  void SetRemoteInputsID(int n) { m_nRemoteInputsID = n; }
  int GetPosition() const { return m_nPosition; }
  void SetPosition(int n) { m_nPosition = n; }

  void SetValues(int nSourceFrameID, int nSourceLevel, int nInputNumber, int nSignalType, int nThreadTimeout);
  // The five values as one record (connection number, remote-inputs ID and
  // position at their defaults).
  CNX_TieLineIN GetValues() const;

 private:
  int m_nConnectionNumber = -1;
  int m_nSourceFrameID = -1;
  int m_nSourceLevel = -1;
  int m_nInputNumber = -1;
  int m_nSignalType = kDefaultSignalType;
  int m_nThreadTimeout = kDefaultThreadTimeout;
  int m_nRemoteInputsID = -1;
  int m_nPosition = -1;
};
