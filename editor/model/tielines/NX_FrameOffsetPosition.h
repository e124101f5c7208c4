// CNX_FrameOffsetPosition: one run of consecutive tie-line entries of a
// level that lead to or come from the same frame, with the index at which
// the run starts; the tie-line file writer lists them per level.
#pragma once

#include "platform/core/Object.h"

class CNX_FrameOffsetPosition : public CObject {
  DECLARE_SERIAL(CNX_FrameOffsetPosition)
 public:
  CNX_FrameOffsetPosition();
  CNX_FrameOffsetPosition(int nFrameID, int nLevel, int nFirstIndex);
  CNX_FrameOffsetPosition(const CNX_FrameOffsetPosition& other);
  ~CNX_FrameOffsetPosition() override;

  virtual CNX_FrameOffsetPosition& operator=(const CNX_FrameOffsetPosition& other);
  virtual BOOL operator==(const CNX_FrameOffsetPosition& other) const;
  virtual BOOL operator!=(const CNX_FrameOffsetPosition& other) const { return !(*this == other); }

  int GetFrameID() const { return m_nFrameID; }
  void SetFrameID(int n) { m_nFrameID = n; }
  int GetLevel() const { return m_nLevel; }
  void SetLevel(int n) { m_nLevel = n; }
  int GetFirstIndex() const { return m_nFirstIndex; }
  void SetFirstIndex(int n) { m_nFirstIndex = n; }

 private:
  int m_nFrameID = -1;
  int m_nLevel = -1;
  int m_nFirstIndex = -1;
};
