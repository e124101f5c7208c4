// TLM_TieLineFrameIDs: a list of up to 256 frame IDs with a value that the
// model's queries set (-2 once a head-frame search found any).
//
// Its own archive (in no file): w16 1 | i32 value | i32 count | the IDs.
#pragma once

#include <array>

#include "platform/core/Object.h"

class CArchive;

class TLM_TieLineFrameIDs : public CObject {
  DECLARE_SERIAL(TLM_TieLineFrameIDs)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxFrames = 256;

  TLM_TieLineFrameIDs();
  TLM_TieLineFrameIDs(const TLM_TieLineFrameIDs& other);
  ~TLM_TieLineFrameIDs() override;

  void Serialize(CArchive& ar) override;
  virtual TLM_TieLineFrameIDs& operator=(const TLM_TieLineFrameIDs& other);
  virtual BOOL operator==(const TLM_TieLineFrameIDs& other) const;
  virtual BOOL operator!=(const TLM_TieLineFrameIDs& other) const { return !(*this == other); }

  int GetValue() const { return m_nValue; }
  void SetValue(int n) { m_nValue = n; }
  // The index, or -1 when 256 are held.
  int Add(int nFrameID);
  int Find(int nFrameID) const;
  int GetCount() const { return m_nCount; }
  int GetAt(int nIndex) const;
  // The IDs cleared; the value stays.
  void RemoveAll();

 private:
  int m_nValue = -1;
  std::array<int, kMaxFrames> m_frames;
  int m_nCount = 0;
};
