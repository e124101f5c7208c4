#include "editor/model/tielines/TLM_CombinerSystem.h"

#include <algorithm>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/TieLineWords.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(TLM_CombinerSystem, CObject, 1)

namespace {
constexpr LPCTSTR kTlmCombinerSystemClass = "TLM_CombinerSystem";
}

int TLM_CombinerSystem::FrameIDs::Add(int nFrameID) {
  for (int i = 0; i < nCount; ++i) {
    if (slots[static_cast<std::size_t>(i)] == nFrameID) return i;
  }
  if (nCount >= kMaxFrames) return -1;
  slots[static_cast<std::size_t>(nCount)] = nFrameID;
  return nCount++;
}

int TLM_CombinerSystem::FrameIDs::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= nCount) return -1;
  return slots[static_cast<std::size_t>(nIndex)];
}

BOOL TLM_CombinerSystem::FrameIDs::operator==(const FrameIDs& other) const {
  return nCount == other.nCount && std::equal(slots.begin(), slots.begin() + nCount, other.slots.begin());
}

void TLM_CombinerSystem::FrameIDs::Store(CArchive& ar) const {
  ar << nCount;
  for (int i = 0; i < nCount; ++i) ar << slots[static_cast<std::size_t>(i)];
}

void TLM_CombinerSystem::FrameIDs::Load(CArchive& ar, LPCTSTR lpszField) {
  slots.fill(-1);
  nCount = ReadCount32(ar, kMaxFrames, kTlmCombinerSystemClass, lpszField, 4);
  for (int i = 0; i < nCount; ++i) ar >> slots[static_cast<std::size_t>(i)];
}

TLM_CombinerSystem::TLM_CombinerSystem() = default;

TLM_CombinerSystem::TLM_CombinerSystem(const TLM_CombinerSystem& other) : CObject() { *this = other; }

TLM_CombinerSystem::~TLM_CombinerSystem() = default;

TLM_CombinerSystem& TLM_CombinerSystem::operator=(const TLM_CombinerSystem& other) {
  m_nSystemID = other.m_nSystemID;
  m_nLevel = other.m_nLevel;
  m_nNumSources = other.m_nNumSources;
  m_nNumDests = other.m_nNumDests;
  m_nFirstSource = other.m_nFirstSource;
  m_nFirstDest = other.m_nFirstDest;
  m_nFrameType = other.m_nFrameType;
  m_nSignalType = other.m_nSignalType;
  m_nMinCost = other.m_nMinCost;
  m_nHasDualOutput = other.m_nHasDualOutput;
  m_nHasOutputMon = other.m_nHasOutputMon;
  m_nStartingSourceOffset = other.m_nStartingSourceOffset;
  m_nStartingDestOffset = other.m_nStartingDestOffset;
  m_strName = other.m_strName;
  m_primary = other.m_primary;
  m_combiner = other.m_combiner;
  return *this;
}

BOOL TLM_CombinerSystem::operator==(const TLM_CombinerSystem& other) const {
  return m_nSystemID == other.m_nSystemID && m_nLevel == other.m_nLevel && m_nNumSources == other.m_nNumSources &&
         m_nNumDests == other.m_nNumDests && m_nFirstSource == other.m_nFirstSource &&
         m_nFirstDest == other.m_nFirstDest && m_nFrameType == other.m_nFrameType &&
         m_nSignalType == other.m_nSignalType && m_nMinCost == other.m_nMinCost &&
         m_nHasDualOutput == other.m_nHasDualOutput && m_nHasOutputMon == other.m_nHasOutputMon &&
         m_nStartingSourceOffset == other.m_nStartingSourceOffset &&
         m_nStartingDestOffset == other.m_nStartingDestOffset && m_strName == other.m_strName &&
         m_primary == other.m_primary && m_combiner == other.m_combiner;
}

CString TLM_CombinerSystem::GetName() const {
  if (!m_strName.IsEmpty()) return m_strName;
  CString name;
  if (m_nSystemID == -1) {
    name = "New System";
  } else {
    name.Format("System %d", m_nSystemID);
  }
  return name;
}

int TLM_CombinerSystem::SetName(LPCTSTR lpszName) {
  if (lpszName == nullptr) return 0;
  m_strName = lpszName;
  if (m_strName.GetLength() > kMaxName) m_strName = m_strName.Left(kMaxName);
  return 1;
}

void TLM_CombinerSystem::Serialize(CArchive& ar) {
  using tieline::LoadWord;
  using tieline::StoreWord;
  if (ar.IsStoring()) {
    ar << kVersion << m_nSystemID << m_nLevel << m_nNumSources << m_nNumDests << m_nFirstSource << m_nFirstDest;
    for (int n : {m_nFrameType, m_nSignalType, m_nMinCost, m_nHasDualOutput, m_nHasOutputMon}) StoreWord(ar, n);
    ar << m_nStartingSourceOffset << m_nStartingDestOffset;
    WriteText32(ar, m_strName);
    m_primary.Store(ar);
    m_combiner.Store(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kTlmCombinerSystemClass, "version")) return;
  ar >> m_nSystemID >> m_nLevel >> m_nNumSources >> m_nNumDests >> m_nFirstSource >> m_nFirstDest;
  m_nFrameType = LoadWord(ar);
  m_nSignalType = LoadWord(ar);
  m_nMinCost = LoadWord(ar);
  m_nHasDualOutput = LoadWord(ar);
  m_nHasOutputMon = LoadWord(ar);
  ar >> m_nStartingSourceOffset >> m_nStartingDestOffset;
  ReadText32(ar, m_strName, kMaxName, kTlmCombinerSystemClass, "name");
  m_primary.Load(ar, "primary frame count");
  m_combiner.Load(ar, "combiner frame count");
}
