// TLM_AccessibleRemoteInputsList: every (frame, level, inputs) that one
// connection of the connections file reaches, at most 64 entries, owned.
//
// Written as: w16 1 | i32 E | E entries. The reader accepts version 1 only
// and refuses more than 64 entries.
#pragma once

#include "editor/model/tielines/OwnedTable.h"
#include "editor/model/tielines/TLM_RemoteInputs.h"
#include "platform/core/Object.h"

class CArchive;

class TLM_AccessibleRemoteInputsList : public CObject {
  DECLARE_SERIAL(TLM_AccessibleRemoteInputsList)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxEntries = 64;

  TLM_AccessibleRemoteInputsList();
  TLM_AccessibleRemoteInputsList(const TLM_AccessibleRemoteInputsList& other);
  ~TLM_AccessibleRemoteInputsList() override;

  void Serialize(CArchive& ar) override;
  virtual TLM_AccessibleRemoteInputsList& operator=(const TLM_AccessibleRemoteInputsList& other);
  virtual BOOL operator==(const TLM_AccessibleRemoteInputsList& other) const;
  virtual BOOL operator!=(const TLM_AccessibleRemoteInputsList& other) const { return !(*this == other); }

  // Takes ownership; the index, or -1 when 64 are held (or no entry).
  int Add(TLM_RemoteInputs* pEntry) { return m_entries.Add(pEntry); }
  int GetCount() const { return m_entries.GetCount(); }
  TLM_RemoteInputs* GetAt(int nIndex) const { return m_entries.GetAt(nIndex); }
  // Puts the entry in place of the one at the index (deleted); FALSE, and
  // the entry stays the caller's, outside the range.
  BOOL ReplaceAt(int nIndex, TLM_RemoteInputs* pEntry);
  BOOL RemoveAt(int nIndex) { return m_entries.RemoveAt(nIndex); }
  void RemoveAll() { m_entries.RemoveAll(); }
  int FindIndex(int nFrameID, int nLevel) const;
  int FindEqual(const TLM_RemoteInputs& entry) const;
  // Finds or appends the entry of the frame and level, then inserts the
  // input in order: its slot, or -1 when nothing fits.
  int AddInput(int nFrameID, int nLevel, int nInput);

 private:
  CNX_OwnedTable<TLM_RemoteInputs, kMaxEntries> m_entries;
};
