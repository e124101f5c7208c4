// CNX_DevicePollResultsList: the poll results of a device list, one slot per
// device ID 0-999. The list owns its results and deletes them when they are
// replaced, removed or the list goes.
//
// Stored record, schema 1: w16 1 | w16 number of stored results | per
// result in ascending index order: w16 index | w16 kind | the result's own
// record. Loading deletes every result first; an index above 999 or a kind
// without a result class refuses the record (nothing is written outside the
// table). Another schema word reads nothing more.
#pragma once

#include <array>

#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

class CArchive;
class CNX_DevicePollResult;

class CNX_DevicePollResultsList : public CObject {
  DECLARE_SERIAL(CNX_DevicePollResultsList)
 public:
  static constexpr WORD kSchema = 1;
  static constexpr int kSlots = 1000;

  CNX_DevicePollResultsList();
  CNX_DevicePollResultsList(const CNX_DevicePollResultsList& other);
  ~CNX_DevicePollResultsList() override;

  void Serialize(CArchive& ar) override;
  // Clears the list and copies every result into a new one of its kind.
  virtual CNX_DevicePollResultsList& operator=(const CNX_DevicePollResultsList& other);
  // Every slot holds equal results, or is empty in both.
  virtual BOOL operator==(const CNX_DevicePollResultsList& other) const;
  virtual BOOL operator!=(const CNX_DevicePollResultsList& other) const { return !operator==(other); }

  // nullptr for an empty slot or an index outside 0-999.
  CNX_DevicePollResult* GetResult(int nIndex) const;
  // Takes the result over, deleting what the slot held; an index outside
  // 0-999 or a null result changes nothing (the result stays the caller's).
  void SetResult(int nIndex, CNX_DevicePollResult* pResult);
  // 1 when a result was deleted, 0 when there was none.
  int RemoveResult(int nIndex);
  void RemoveAll();
  // The status of the result at the index; 0 when there is none.
  int GetResultStatus(int nIndex) const;
  int GetCount() const;
  // Every status back to 0, and the thread status of every frame result.
  void ResetAll();

 private:
  std::array<CNX_DevicePollResult*, kSlots> m_results{};
};
