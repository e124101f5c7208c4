// CNX_TieLineRemoteInputsList: the remote inputs one incoming tie line
// reaches, up to 64 entries (frame and level with their free inputs) under
// a list ID that the frame's remote-input access manager gives.
//
// Stored record, version 1 only: w16 1 | w16 list ID (0xFFFF reads back as
// -1) | w16 count | the entries. Reading deletes the held entries first; a
// count above 64 refuses the record.
#pragma once

#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "editor/model/tielines/OwnedTable.h"
#include "platform/core/Object.h"

class CArchive;
class CWordArray;

class CNX_TieLineRemoteInputsList : public CObject {
  DECLARE_SERIAL(CNX_TieLineRemoteInputsList)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxEntries = 64;

  CNX_TieLineRemoteInputsList();
  CNX_TieLineRemoteInputsList(const CNX_TieLineRemoteInputsList& other);
  ~CNX_TieLineRemoteInputsList() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_TieLineRemoteInputsList& operator=(const CNX_TieLineRemoteInputsList& other);
  virtual BOOL operator==(const CNX_TieLineRemoteInputsList& other) const;
  virtual BOOL operator!=(const CNX_TieLineRemoteInputsList& other) const { return !(*this == other); }

  int GetID() const { return m_nID; }
  int SetID(int nID) { return m_nID = nID; }
  int GetCount() const { return m_entries.GetCount(); }
  CNX_TieLineRemoteInputs* GetAt(int nIndex) const { return m_entries.GetAt(nIndex); }
  // Takes ownership; the index, or -1 when 64 are held (or no entry).
  int Add(CNX_TieLineRemoteInputs* pEntry) { return m_entries.Add(pEntry); }
  int FindIndex(int nFrameID, int nLevel) const;
  CNX_TieLineRemoteInputs* FindEntry(int nFrameID, int nLevel) const { return GetAt(FindIndex(nFrameID, nLevel)); }
  // Finds or appends the entry of the frame and level and inserts the input
  // in order: the entry's result, or -1 when a new entry does not fit.
  int AddInput(int nFrameID, int nLevel, int nInput);
  int RemoveAt(int nIndex) { return m_entries.RemoveAt(nIndex) ? 1 : 0; }
  // Number of entries deleted.
  int RemoveFrame(int nFrameID);
  // Deletes the frame's entries whose level is not among the words.
  int RemoveFrameLevelsNotIn(int nFrameID, const CWordArray& levels);
  // Every entry deleted; the list ID back to -1.
  void RemoveAll();

 private:
  int m_nID = -1;
  CNX_OwnedTable<CNX_TieLineRemoteInputs, kMaxEntries> m_entries;
};
