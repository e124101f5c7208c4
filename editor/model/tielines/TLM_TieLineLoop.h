// TLM_TieLineLoop: one loop of tie lines on a level, found by the model's
// loop search: the frame it starts at and its links in order (at most 64).
//
// Its own archive (in no file): w16 1 | i32 start frame | i32 link count |
// per link i32 from frame, i32 to frame. The level and the links' levels are
// not stored; a loop read back has level -1 and links of level -1.
#pragma once

#include <vector>

#include "platform/core/Object.h"

class CArchive;

// One tie-line link between two frames on a level.
struct TLM_TieLineLink {
  int nFromFrameID = -1;
  int nToFrameID = -1;
  int nLevel = -1;
  bool operator==(const TLM_TieLineLink&) const = default;
};

class TLM_TieLineLoop : public CObject {
  DECLARE_SERIAL(TLM_TieLineLoop)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxLinks = 64;

  TLM_TieLineLoop();
  TLM_TieLineLoop(int nStartFrameID, int nLevel);
  TLM_TieLineLoop(const TLM_TieLineLoop& other);
  ~TLM_TieLineLoop() override;

  void Serialize(CArchive& ar) override;
  virtual TLM_TieLineLoop& operator=(const TLM_TieLineLoop& other);
  // Start frame, level and the links in order.
  virtual BOOL operator==(const TLM_TieLineLoop& other) const;
  virtual BOOL operator!=(const TLM_TieLineLoop& other) const { return !(*this == other); }

  int GetStartFrameID() const { return m_nStartFrameID; }
  int GetLevel() const { return m_nLevel; }
  // The index, or -1 when 64 are held.
  int AddLink(const TLM_TieLineLink& link);
  void RemoveLastLink();
  void RemoveAllLinks() { m_links.clear(); }
  int GetLinkCount() const { return static_cast<int>(m_links.size()); }
  // A default link (-1, -1, -1) outside 0..count-1.
  TLM_TieLineLink GetLinkAt(int nIndex) const;
  BOOL HoldsLink(const TLM_TieLineLink& link) const;
  BOOL HoldsLinkLeaving(int nFrameID) const;
  // TRUE when two links arrive at the same frame.
  BOOL EntersFrameTwice() const;
  // The same (from, to) links in the same order.
  BOOL IsSameRoute(const TLM_TieLineLoop& other) const;
  int IsClosed() const { return m_nClosed; }
  void SetClosed(int nClosed) { m_nClosed = nClosed; }
  void SetValues(int nFirst, int nSecond) {
    m_nFirstValue = nFirst;
    m_nSecondValue = nSecond;
  }

 private:
  int m_nStartFrameID = -1;
  int m_nLevel = -1;
  std::vector<TLM_TieLineLink> m_links;
  int m_nClosed = 0;
  int m_nFirstValue = -1;
  int m_nSecondValue = -1;
};
