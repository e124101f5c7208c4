// CNX_TieLineOUT: the output end of one tie line, kept by the source frame
// on the level the tie line leaves from.
//
// Stored record, version 1 only, every value a 16-bit word:
//   1 | connection no. | destination frame | destination level | output |
//   signal type
// The connection number reads 0xFFFF back as -1; the others come back
// zero-extended. The position is not stored.
#pragma once

#include "platform/core/Object.h"

class CArchive;

class CNX_TieLineOUT : public CObject {
  DECLARE_SERIAL(CNX_TieLineOUT)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kDefaultSignalType = 30;

  CNX_TieLineOUT();
  CNX_TieLineOUT(int nDestinationFrameID, int nDestinationLevel, int nOutputNumber, int nSignalType);
  CNX_TieLineOUT(const CNX_TieLineOUT& other);
  ~CNX_TieLineOUT() override;

  void Serialize(CArchive& ar) override;
  // Copies and compares the five stored fields (not the position).
  virtual CNX_TieLineOUT& operator=(const CNX_TieLineOUT& other);
  virtual BOOL operator==(const CNX_TieLineOUT& other) const;
  virtual BOOL operator!=(const CNX_TieLineOUT& other) const { return !(*this == other); }

  int GetConnectionNumber() const { return m_nConnectionNumber; }
  void SetConnectionNumber(int n) { m_nConnectionNumber = n; }
  int GetDestinationFrameID() const { return m_nDestinationFrameID; }
  void SetDestinationFrameID(int n) { m_nDestinationFrameID = n; }
  int GetDestinationLevel() const { return m_nDestinationLevel; }
  void SetDestinationLevel(int n) { m_nDestinationLevel = n; }
  int GetOutputNumber() const { return m_nOutputNumber; }
  void SetOutputNumber(int n) { m_nOutputNumber = n; }
  int GetSignalType() const { return m_nSignalType; }
  void SetSignalType(int n) { m_nSignalType = n; }
  int GetPosition() const { return m_nPosition; }
  void SetPosition(int n) { m_nPosition = n; }

  void SetValues(int nDestinationFrameID, int nDestinationLevel, int nOutputNumber, int nSignalType);
  CNX_TieLineOUT GetValues() const;

 private:
  int m_nConnectionNumber = -1;
  int m_nDestinationFrameID = -1;
  int m_nDestinationLevel = -1;
  int m_nOutputNumber = -1;
  int m_nSignalType = kDefaultSignalType;
  int m_nPosition = -1;
};
