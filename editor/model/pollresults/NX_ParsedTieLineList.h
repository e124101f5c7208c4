// CNX_ParsedTieLineList: the parsed lines of one frame, level and direction
// of a tie-line file (kind 1 inputs, 2 outputs), at most 128, owned.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"

class CNX_ParsedTieLine;

class CNX_ParsedTieLineList {
 public:
  static constexpr int kMaxEntries = 128;

  CNX_ParsedTieLineList();
  CNX_ParsedTieLineList(const CNX_ParsedTieLineList& other);
  virtual ~CNX_ParsedTieLineList();

  virtual CNX_ParsedTieLineList& operator=(const CNX_ParsedTieLineList& other);
  virtual BOOL operator==(const CNX_ParsedTieLineList& other) const;
  virtual BOOL operator!=(const CNX_ParsedTieLineList& other) const { return !(*this == other); }

  int GetKind() const { return m_nKind; }
  void SetKind(int n) { m_nKind = n; }
  int GetFrameID() const { return m_nFrameID; }
  void SetFrameID(int n) { m_nFrameID = n; }
  int GetLevel() const { return m_nLevel; }
  void SetLevel(int n) { m_nLevel = n; }
  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  // Takes ownership; the position, or -1 when 128 are held (or no entry).
  int Add(CNX_ParsedTieLine* pEntry);
  CNX_ParsedTieLine* GetEntry(int nPosition) const;

 private:
  int m_nKind = 0;
  int m_nFrameID = -1;
  int m_nLevel = -1;
  std::vector<std::unique_ptr<CNX_ParsedTieLine>> m_entries;
};
