// CNX_TieLineRemoteInputs: one remote frame and level with the ascending set
// of its matrix inputs that routing through a tie line may reach (those
// that carry no tie line themselves).
//
// Stored record, version 1 only, all 16-bit words:
//   1 | frame | level | count | count inputs
// Every value comes back zero-extended (a frame of -1 as 65535). Reading
// clears the inputs first; a count above 512 refuses the record.
#pragma once

#include "editor/model/tielines/TieLineInputSet.h"
#include "platform/core/Object.h"

class CArchive;
class CNX_Component;

class CNX_TieLineRemoteInputs : public CObject {
  DECLARE_SERIAL(CNX_TieLineRemoteInputs)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxInputs = CNX_TieLineInputSet::kMaxInputs;

  CNX_TieLineRemoteInputs();
  CNX_TieLineRemoteInputs(const CNX_TieLineRemoteInputs& other);
  ~CNX_TieLineRemoteInputs() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_TieLineRemoteInputs& operator=(const CNX_TieLineRemoteInputs& other);
  virtual BOOL operator==(const CNX_TieLineRemoteInputs& other) const;
  virtual BOOL operator!=(const CNX_TieLineRemoteInputs& other) const { return !(*this == other); }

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

  // Takes the frame and the component's level and appends every input of
  // the component that carries no tie line (port state 0). Nothing happens
  // for a negative frame ID or no component. Returns the count.
  int FillFromComponent(int nFrameID, const CNX_Component* pComponent);
  // For the entry's own frame and level: inserts the free inputs not yet
  // held and removes the held ones that now carry a tie line or left the
  // component. Returns the count.
  int MergeFromComponent(int nFrameID, const CNX_Component* pComponent);
  // The same guard; only removes held inputs whose state is 1 or 2.
  int RemoveClosedInputs(int nFrameID, const CNX_Component* pComponent);

 private:
  BOOL IsOwnComponent(int nFrameID, const CNX_Component* pComponent) const;

  int m_nFrameID = -1;
  int m_nLevel = -1;
  CNX_TieLineInputSet m_inputs;
};
