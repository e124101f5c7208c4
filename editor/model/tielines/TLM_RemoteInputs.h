// TLM_RemoteInputs: one frame and level with the ascending set of its
// inputs that a connection of the connections file reaches.
//
// Written as: w16 1 | i32 frame | i32 level | i32 K | K x i32 input.
// The reader accepts version 1 only and refuses more than 512 inputs.
#pragma once

#include "editor/model/tielines/TieLineInputSet.h"
#include "platform/core/Object.h"

class CArchive;

class TLM_RemoteInputs : public CObject {
  DECLARE_SERIAL(TLM_RemoteInputs)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxInputs = CNX_TieLineInputSet::kMaxInputs;

  TLM_RemoteInputs();
  TLM_RemoteInputs(int nFrameID, int nLevel);
  TLM_RemoteInputs(const TLM_RemoteInputs& other);
  ~TLM_RemoteInputs() override;

  void Serialize(CArchive& ar) override;
  virtual TLM_RemoteInputs& operator=(const TLM_RemoteInputs& other);
  virtual BOOL operator==(const TLM_RemoteInputs& other) const;
  virtual BOOL operator!=(const TLM_RemoteInputs& other) const { return !(*this == other); }

  int GetFrameID() const { return m_nFrameID; }
  void SetFrameID(int n) { m_nFrameID = n; }
  int GetLevel() const { return m_nLevel; }
  void SetLevel(int n) { m_nLevel = n; }
  int GetInputCount() const { return m_inputs.GetCount(); }
  int GetInputAt(int nIndex) const { return m_inputs.GetAt(nIndex); }
  int SetInputAt(int nIndex, int nInput) { return m_inputs.SetAt(nIndex, nInput); }
  int InsertInput(int nInput) { return m_inputs.Insert(nInput); }
  int RemoveInputAt(int nIndex) { return m_inputs.RemoveAt(nIndex); }
  void RemoveAllInputs() { m_inputs.RemoveAll(); }
  int FindInput(int nInput) const { return m_inputs.Find(nInput); }

 private:
  int m_nFrameID = -1;
  int m_nLevel = -1;
  CNX_TieLineInputSet m_inputs;
};
