// CNX_TieLinesRemoteInputsAccessManager: a tie-line capable frame's
// remote-inputs lists of its incoming tie lines (at most 512, each with an
// ID 0..999 of its own), and what the frame's tie-line file is written
// from: per level the remote-input properties (at most 1024) and the access
// lists (at most 1024) that say through which incoming tie lines each
// remote input is reached. Only the remote-inputs lists are stored and
// compared; access lists and properties are rebuilt by BuildAccessLists.
//
// Stored record, version 1 only: w16 1 | w16 count | the lists. Loading
// reserves the list IDs; a count above 512 refuses the record.
#pragma once

#include <array>
#include <memory>

#include "editor/model/pollresults/NX_RemoteInputProperty.h"
#include "editor/model/tielines/NX_TieLineAccessList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/OwnedTable.h"
#include "platform/core/Object.h"

class CArchive;
class CNX_AltrivonTieLineInformationManager;
class CNX_IDManager;
class CNX_TieLineIN;

class CNX_TieLinesRemoteInputsAccessManager : public CObject {
  DECLARE_SERIAL(CNX_TieLinesRemoteInputsAccessManager)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxLists = 512;
  static constexpr int kListIDs = 1000;
  static constexpr int kMaxAccessLists = 1024;
  static constexpr int kLevels = 16;
  static constexpr int kMaxPropertiesPerLevel = 1024;

  CNX_TieLinesRemoteInputsAccessManager();
  CNX_TieLinesRemoteInputsAccessManager(const CNX_TieLinesRemoteInputsAccessManager& other);
  ~CNX_TieLinesRemoteInputsAccessManager() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_TieLinesRemoteInputsAccessManager& operator=(const CNX_TieLinesRemoteInputsAccessManager& other) {
    Copy(other);
    return *this;
  }
  virtual BOOL operator==(const CNX_TieLinesRemoteInputsAccessManager& other) const;
  virtual BOOL operator!=(const CNX_TieLinesRemoteInputsAccessManager& other) const { return !(*this == other); }
  // Copies the remote-inputs lists (keeping their IDs); access lists and
  // properties are not copied.
  void Copy(const CNX_TieLinesRemoteInputsAccessManager& other);

  // ---- remote-inputs lists
  // Gives the list the lowest free ID and takes it; the ID, or -1 for no
  // list or a full table.
  int AddRemoteInputsList(CNX_TieLineRemoteInputsList* pList);
  int GetRemoteInputsListCount() const { return m_lists.GetCount(); }
  CNX_TieLineRemoteInputsList* GetRemoteInputsList(int nIndex) const { return m_lists.GetAt(nIndex); }
  CNX_TieLineRemoteInputsList* FindRemoteInputsList(int nID) const;
  // Puts the list in place of the held list with its ID (TRUE); FALSE when
  // none has it, and the list stays the caller's.
  BOOL ReplaceRemoteInputsList(CNX_TieLineRemoteInputsList* pList);
  BOOL RemoveRemoteInputsListByID(int nID);
  // The later lists move down; the ID is freed.
  BOOL RemoveRemoteInputsListAt(int nIndex);
  void RemoveAllRemoteInputsLists();
  // The first input record (levels and records in order) that uses the list.
  static CNX_TieLineIN* FindInputByRemoteInputsList(int nID, const CNX_AltrivonTieLineInformationManager& info);

  // ---- access lists
  int AddAccessList(CNX_TieLineAccessList* pList);
  int GetAccessListCount() const { return m_accessLists.GetCount(); }
  CNX_TieLineAccessList* GetAccessList(int nIndex) const { return m_accessLists.GetAt(nIndex); }
  CNX_TieLineAccessList* FindAccessList(int nID) const;
  void RemoveAllAccessLists();

  // ---- remote-input properties, per level 0..15
  int AddProperty(int nLevel, CNX_RemoteInputProperty* pProperty);
  // -1 for a level outside 0..15.
  int GetPropertyCount(int nLevel) const;
  CNX_RemoteInputProperty* GetProperty(int nLevel, int nIndex) const;
  // The first property of the level with that input number.
  CNX_RemoteInputProperty* FindProperty(int nLevel, int nInputNumber) const;
  void RenumberAccessList(int nOldID, int nNewID);
  void RemoveAllProperties();

  // Derives the properties and access lists from the remote-inputs lists and
  // the frame's input records, then merges access lists that hold the same
  // tie lines. Returns 0.
  int BuildAccessLists(CNX_AltrivonTieLineInformationManager& info);

 private:
  using PropertyTable = CNX_OwnedTable<CNX_RemoteInputProperty, kMaxPropertiesPerLevel>;

  static BOOL IsLevel(int nLevel) { return nLevel >= 0 && nLevel < kLevels; }
  void MergeEqualAccessLists();

  CNX_OwnedTable<CNX_TieLineRemoteInputsList, kMaxLists> m_lists;
  std::unique_ptr<CNX_IDManager> m_pListIDs;
  CNX_OwnedTable<CNX_TieLineAccessList, kMaxAccessLists> m_accessLists;
  std::unique_ptr<CNX_IDManager> m_pAccessListIDs;
  std::array<PropertyTable, kLevels> m_properties;
};
