// CNX_ParsedAccessListsManager: the remote-input access lists the device
// poll reads from the frames' tie-line files (at most 512, owned), each
// given an ID 0..999 of its own.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"

class CNX_IDManager;
class CNX_ParsedRemoteInputs;

class CNX_ParsedAccessListsManager {
 public:
  static constexpr int kMaxLists = 512;

  CNX_ParsedAccessListsManager();
  // A deep copy: each manager owns its own lists.
  CNX_ParsedAccessListsManager(const CNX_ParsedAccessListsManager& other);
  virtual ~CNX_ParsedAccessListsManager();

  virtual CNX_ParsedAccessListsManager& operator=(const CNX_ParsedAccessListsManager& other);
  virtual BOOL operator==(const CNX_ParsedAccessListsManager& other) const;
  virtual BOOL operator!=(const CNX_ParsedAccessListsManager& other) const { return !(*this == other); }

  // Gives the list the lowest free ID and takes ownership; the ID, or -1
  // when 512 are held or no ID is free (the list stays the caller's).
  int AddList(CNX_ParsedRemoteInputs* pList);
  CNX_ParsedRemoteInputs* FindList(int nID) const;
  int GetCount() const { return static_cast<int>(m_lists.size()); }
  CNX_ParsedRemoteInputs* GetAt(int nIndex) const;
  void RemoveAll();

 private:
  std::vector<std::unique_ptr<CNX_ParsedRemoteInputs>> m_lists;
  std::unique_ptr<CNX_IDManager> m_pIDs;
};
