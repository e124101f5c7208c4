// CNX_RemoteInputProperty: one remote input of a tie-line capable frame
// (input number, level, frame) and the access list through which it is
// reached.
//
// Stored record, schema 1 only: w16 1 | input | level | frame | access list,
// each the low 16 bits; read back zero-extended (-1 comes back as 65535).
#pragma once

#include "platform/core/Object.h"

class CArchive;

class CNX_RemoteInputProperty : public CObject {
  DECLARE_SERIAL(CNX_RemoteInputProperty)
 public:
  static constexpr WORD kSchema = 1;

  CNX_RemoteInputProperty();
  CNX_RemoteInputProperty(int nInputNumber, int nLevel, int nFrameID, int nAccessListID);
  CNX_RemoteInputProperty(const CNX_RemoteInputProperty& other);
  ~CNX_RemoteInputProperty() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_RemoteInputProperty& operator=(const CNX_RemoteInputProperty& other);
  virtual BOOL operator==(const CNX_RemoteInputProperty& other) const;
  virtual BOOL operator!=(const CNX_RemoteInputProperty& other) const { return !(*this == other); }

  int GetInputNumber() const { return m_nInputNumber; }
  void SetInputNumber(int n) { m_nInputNumber = n; }
  int GetLevel() const { return m_nLevel; }
  void SetLevel(int n) { m_nLevel = n; }
  int GetFrameID() const { return m_nFrameID; }
  void SetFrameID(int n) { m_nFrameID = n; }
  int GetAccessListID() const { return m_nAccessListID; }
  void SetAccessListID(int n) { m_nAccessListID = n; }

 private:
  int m_nInputNumber = -1;
  int m_nLevel = -1;
  int m_nFrameID = -1;
  int m_nAccessListID = -1;
};
