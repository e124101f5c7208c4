// CNX_FrameOffsetPositionList: the runs of one level for the tie-line file
// writer, at most 512, owned. A working table; it is never stored.
#pragma once

#include "editor/model/tielines/NX_FrameOffsetPosition.h"
#include "editor/model/tielines/OwnedTable.h"
#include "platform/core/Object.h"

class CNX_FrameOffsetPositionList : public CObject {
  DECLARE_SERIAL(CNX_FrameOffsetPositionList)
 public:
  static constexpr int kMaxPositions = 512;

  CNX_FrameOffsetPositionList();
  CNX_FrameOffsetPositionList(const CNX_FrameOffsetPositionList& other);
  ~CNX_FrameOffsetPositionList() override;

  virtual CNX_FrameOffsetPositionList& operator=(const CNX_FrameOffsetPositionList& other);
  virtual BOOL operator==(const CNX_FrameOffsetPositionList& other) const;
  virtual BOOL operator!=(const CNX_FrameOffsetPositionList& other) const { return !(*this == other); }

  // Takes ownership; the index, or -1 for no position or a full list.
  int Add(CNX_FrameOffsetPosition* pPosition) { return m_positions.Add(pPosition); }
  int GetCount() const { return m_positions.GetCount(); }
  CNX_FrameOffsetPosition* GetAt(int nIndex) const { return m_positions.GetAt(nIndex); }
  void RemoveAll() { m_positions.RemoveAll(); }

 private:
  CNX_OwnedTable<CNX_FrameOffsetPosition, kMaxPositions> m_positions;
};
