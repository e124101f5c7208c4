// CNX_ParsedRemoteInputs: one remote-input access list read back from a
// frame's tie-line file: a bit per input number, the highest input added,
// the level it applies to and its ID. Nothing of it is stored.
#pragma once

#include "common/NXTag2.h"
#include "platform/core/Object.h"

class CArchive;

class CNX_ParsedRemoteInputs : public CObject {
  DECLARE_SERIAL(CNX_ParsedRemoteInputs)
 public:
  static constexpr int kDefaultCapacity = 2000;

  CNX_ParsedRemoteInputs();
  explicit CNX_ParsedRemoteInputs(int nCapacity);
  CNX_ParsedRemoteInputs(const CNX_ParsedRemoteInputs& other);
  ~CNX_ParsedRemoteInputs() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_ParsedRemoteInputs& operator=(const CNX_ParsedRemoteInputs& other);
  virtual BOOL operator==(const CNX_ParsedRemoteInputs& other) const;
  virtual BOOL operator!=(const CNX_ParsedRemoteInputs& other) const { return !(*this == other); }

  void AddInput(int nInput);
  // 1 when the number lies in the set and is set, else 0.
  int HasInput(int nInput) const;
  int GetHighestInput() const { return m_nHighestInput; }
  int GetCapacity() const { return m_nCapacity; }
  int GetLevel() const { return m_nLevel; }
  void SetLevel(int n) { m_nLevel = n; }
  int GetID() const { return m_nID; }
  void SetID(int n) { m_nID = n; }

 private:
  CNXTag2 m_inputs;
  int m_nCapacity = 0;
  int m_nHighestInput = 0;
  int m_nLevel = -1;
  int m_nID = -1;
};
