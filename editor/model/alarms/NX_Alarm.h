// CNX_Alarm: one alarm definition of a control panel: a named list of
// entries (NX_AlarmEntryList.h). Alarm keys refer to it by its ID, which
// the panel's alarms manager gives it.
//
// Stored record: w16 1 | i32 ID | i32 name length n + n bytes | i32 entry
// count | 9 x i32 per entry. On loading, an entry's module becomes 0 when
// it is -1 or 0xFFFF or the entry is a general one (detection style 0). A
// stored name longer than 20 characters is read whole and cut to 20.
// Another schema leaves the alarm as it was (an archive error in a
// database file).
#pragma once

#include "editor/model/alarms/NX_AlarmEntryList.h"
#include "editor/widgets/ItemInfo.h"
#include "platform/core/String.h"

class CArchive;

class CNX_Alarm : public CItemInfo {
  DECLARE_SERIAL(CNX_Alarm)
 public:
  static constexpr int kMaxNameLength = 20;

  CNX_Alarm();
  CNX_Alarm(const CNX_Alarm& other);
  ~CNX_Alarm() override = default;

  void Serialize(CArchive& ar) override;
  using CItemInfo::operator=;
  // Copies ID, name and entries.
  virtual CNX_Alarm& operator=(const CNX_Alarm& other) { return Assign(other); }
  virtual bool operator==(const CNX_Alarm& other) const { return IsEqual(other); }
  virtual bool operator!=(const CNX_Alarm& other) const { return !IsEqual(other); }
  CNX_Alarm& Assign(const CNX_Alarm& other);
  // IDs, names (case counts), and entries index by index.
  bool IsEqual(const CNX_Alarm& other) const;

  // Name "New Alarm".
  void SetDefaults();
  int GetId() const { return GetID(); }
  void SetId(int nID) { SetID(nID); }
  // Copies the name and its terminator (at most 21 characters).
  void GetName(char* pBuffer) const;
  CString GetName() const { return m_name; }
  // Keeps the first 20 characters.
  void SetName(LPCTSTR lpszName);

  int GetEntryCount() const { return m_entries.GetCount(); }
  const AlarmEntryRecord* GetEntry(int nIndex) const { return m_entries.GetEntry(nIndex); }
  int AddEntry(const AlarmEntryRecord& record) { return m_entries.AddEntry(record); }
  void RemoveAllEntries() { m_entries.RemoveAll(); }
  // Every entry for a particular frame gets frame nFrameId; entries for
  // any frame (-1) stay so.
  void SetFrameId(int nFrameId);

 private:
  CString m_name;
  CNX_AlarmEntryList m_entries;
};
