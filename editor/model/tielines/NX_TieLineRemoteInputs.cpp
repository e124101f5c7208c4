/*
 * Keeps the matrix inputs of one component, named by frame and level, whose port state is 0.
 * FillFromComponent sets the frame and level and collects the inputs; MergeFromComponent and
 * RemoveClosedInputs later bring the list up to date, and do so only for that same frame and
 * level. Each returns the number of inputs held, also when it refused to act.
 */
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"

#include <algorithm>

#include "editor/model/devices/NX_Component.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/TieLineWords.h"

IMPLEMENT_SERIAL(CNX_TieLineRemoteInputs, CObject, 1)

using tieline::LoadWord;
using tieline::StoreWord;

CNX_TieLineRemoteInputs::CNX_TieLineRemoteInputs() = default;

CNX_TieLineRemoteInputs::CNX_TieLineRemoteInputs(const CNX_TieLineRemoteInputs& other) : CObject() {
  *this = other;
}

CNX_TieLineRemoteInputs::~CNX_TieLineRemoteInputs() = default;

CNX_TieLineRemoteInputs& CNX_TieLineRemoteInputs::operator=(const CNX_TieLineRemoteInputs& other) {
  m_nFrameID = other.m_nFrameID;
  m_nLevel = other.m_nLevel;
  m_inputs = other.m_inputs;
  return *this;
}

BOOL CNX_TieLineRemoteInputs::operator==(const CNX_TieLineRemoteInputs& other) const {
  return m_nFrameID == other.m_nFrameID && m_nLevel == other.m_nLevel && m_inputs == other.m_inputs;
}

int CNX_TieLineRemoteInputs::FillFromComponent(int nFrameID, const CNX_Component* pComponent) {
  if (nFrameID < 0 || pComponent == nullptr) return GetInputCount();
  m_nFrameID = nFrameID;
  m_nLevel = pComponent->GetLevel();
  // Looks at no more than kMaxInputs of the component's inputs, whatever their state.
  const int nInputs = std::min(pComponent->GetInputCount(), kMaxInputs);
  for (int i = 0; i < nInputs; ++i) {
    // The list holds matrix input numbers, not the component's own 0-based ones, and the port
    // state is asked for by matrix number too.
    const int nInput = pComponent->ToMatrixInput(i);
    if (pComponent->GetInputPortState(nInput) == 0) m_inputs.Append(nInput);
  }
  return GetInputCount();
}

BOOL CNX_TieLineRemoteInputs::IsOwnComponent(int nFrameID, const CNX_Component* pComponent) const {
  return nFrameID >= 0 && pComponent != nullptr && nFrameID == m_nFrameID && pComponent->GetLevel() == m_nLevel;
}

int CNX_TieLineRemoteInputs::MergeFromComponent(int nFrameID, const CNX_Component* pComponent) {
  if (!IsOwnComponent(nFrameID, pComponent)) return GetInputCount();
  // Walks the component, not the list, so removing an entry cannot make the loop skip one. With 4
  // and 5 held and states 0, 1, 0 for inputs 4, 5, 6, input 5 goes and 6 is added, leaving 4 and
  // 6. Any state other than 0, 1 or 2 changes nothing.
  for (int i = 0; i < pComponent->GetInputCount(); ++i) {
    const int nInput = pComponent->ToMatrixInput(i);
    const int nState = pComponent->GetInputPortState(nInput);
    const int nHeld = m_inputs.Find(nInput);
    if (nHeld < 0 && nState == 0) {
      m_inputs.Insert(nInput);
    } else if (nHeld >= 0 && (nState == 1 || nState == 2)) {
      m_inputs.RemoveAt(nHeld);
    }
  }
  return GetInputCount();
}

int CNX_TieLineRemoteInputs::RemoveClosedInputs(int nFrameID, const CNX_Component* pComponent) {
  if (!IsOwnComponent(nFrameID, pComponent)) return GetInputCount();
  for (int i = 0; i < pComponent->GetInputCount(); ++i) {
    const int nInput = pComponent->ToMatrixInput(i);
    const int nState = pComponent->GetInputPortState(nInput);
    const int nHeld = m_inputs.Find(nInput);
    // Unlike the merge, this only shrinks the list; an input in state 0 that is not held stays
    // out.
    if (nHeld >= 0 && (nState == 1 || nState == 2)) m_inputs.RemoveAt(nHeld);
  }
  return GetInputCount();
}

void CNX_TieLineRemoteInputs::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "CNX_TieLineRemoteInputs";
  if (ar.IsStoring()) {
    ar << kVersion;
    StoreWord(ar, m_nFrameID);
    StoreWord(ar, m_nLevel);
    StoreWord(ar, GetInputCount());
    for (int i = 0; i < GetInputCount(); ++i) StoreWord(ar, m_inputs.GetAt(i));
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  // Loading appends, so old inputs must go first. This comes after the version check, so a refused
  // record leaves the object unchanged.
  m_inputs.RemoveAll();
  m_nFrameID = LoadWord(ar);
  m_nLevel = LoadWord(ar);
  const int nCount = ReadCount16(ar, kMaxInputs, kClass, "count", 2);
  for (int i = 0; i < nCount; ++i) m_inputs.Append(LoadWord(ar));
}
