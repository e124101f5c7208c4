// TLM_CombinerSystem: one combiner system of the connections file with its
// layout properties, its name (at most 20 characters) and its primary and
// combiner frame IDs (at most 128 each, no duplicates).
//
// Written as version 1: w16 1 | i32 ID, "CombLevel", "CombNumSources",
// "CombNumDests", "CombFirstSource", "CombFirstDest" | w16 "CombFrameType",
// "CombSignalType", "MinCost", "CombHasDualOutput", "CombHasOutputMon" |
// i32 "CombStartingSourceOffset", "CombStartingDestOffset" | i32 L + name |
// i32 P + P IDs | i32 Q + Q IDs. The reader accepts version 1 only.
#pragma once

#include <array>

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class TLM_CombinerSystem : public CObject {
  DECLARE_SERIAL(TLM_CombinerSystem)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxName = 20;
  static constexpr int kMaxFrames = 128;

  TLM_CombinerSystem();
  TLM_CombinerSystem(const TLM_CombinerSystem& other);
  ~TLM_CombinerSystem() override;

  void Serialize(CArchive& ar) override;
  virtual TLM_CombinerSystem& operator=(const TLM_CombinerSystem& other);
  virtual BOOL operator==(const TLM_CombinerSystem& other) const;
  virtual BOOL operator!=(const TLM_CombinerSystem& other) const { return !(*this == other); }

  int GetSystemID() const { return m_nSystemID; }
  void SetSystemID(int n) { m_nSystemID = n; }
  int GetLevel() const { return m_nLevel; }
  void SetLevel(int n) { m_nLevel = n; }
  int GetNumSources() const { return m_nNumSources; }
  void SetNumSources(int n) { m_nNumSources = n; }
  int GetNumDests() const { return m_nNumDests; }
  void SetNumDests(int n) { m_nNumDests = n; }
  int GetFirstSource() const { return m_nFirstSource; }
  void SetFirstSource(int n) { m_nFirstSource = n; }
  int GetFirstDest() const { return m_nFirstDest; }
  void SetFirstDest(int n) { m_nFirstDest = n; }
  int GetFrameType() const { return m_nFrameType; }
  void SetFrameType(int n) { m_nFrameType = n; }
  int GetSignalType() const { return m_nSignalType; }
  void SetSignalType(int n) { m_nSignalType = n; }
  int GetMinCost() const { return m_nMinCost; }
  void SetMinCost(int n) { m_nMinCost = n; }
  int GetHasDualOutput() const { return m_nHasDualOutput; }
  void SetHasDualOutput(int n) { m_nHasDualOutput = n; }
  int GetHasOutputMon() const { return m_nHasOutputMon; }
  void SetHasOutputMon(int n) { m_nHasOutputMon = n; }
  int GetStartingSourceOffset() const { return m_nStartingSourceOffset; }
  void SetStartingSourceOffset(int n) { m_nStartingSourceOffset = n; }
  int GetStartingDestOffset() const { return m_nStartingDestOffset; }
  void SetStartingDestOffset(int n) { m_nStartingDestOffset = n; }

  // The name, or when it is empty "New System" (ID -1) or "System %d".
  CString GetName() const;
  const CString& GetStoredName() const { return m_strName; }
  // 0 for a null text; otherwise the text cut to 20 characters, 1.
  int SetName(LPCTSTR lpszName);

  // The index of the ID (also when already listed); -1 when 128 are held.
  int AddPrimaryFrame(int nFrameID) { return m_primary.Add(nFrameID); }
  int AddCombinerFrame(int nFrameID) { return m_combiner.Add(nFrameID); }
  int GetPrimaryFrameCount() const { return m_primary.nCount; }
  int GetPrimaryFrameAt(int nIndex) const { return m_primary.GetAt(nIndex); }
  int GetCombinerFrameCount() const { return m_combiner.nCount; }
  int GetCombinerFrameAt(int nIndex) const { return m_combiner.GetAt(nIndex); }

 private:
  // Frame IDs without duplicates in slots 0..count-1, -1 in the free slots.
  struct FrameIDs {
    std::array<int, kMaxFrames> slots;
    int nCount = 0;
    FrameIDs() { slots.fill(-1); }
    int Add(int nFrameID);
    int GetAt(int nIndex) const;
    BOOL operator==(const FrameIDs& other) const;
    void Store(CArchive& ar) const;
    void Load(CArchive& ar, LPCTSTR lpszField);
  };

  int m_nSystemID = -1;
  int m_nLevel = -1;
  int m_nNumSources = 0;
  int m_nNumDests = 0;
  int m_nFirstSource = 0;
  int m_nFirstDest = 0;
  int m_nFrameType = 7;
  int m_nSignalType = 30;
  int m_nMinCost = 0;
  int m_nHasDualOutput = 0;
  int m_nHasOutputMon = 0;
  int m_nStartingSourceOffset = 0;
  int m_nStartingDestOffset = 0;
  CString m_strName;
  FrameIDs m_primary;
  FrameIDs m_combiner;
};
