// CStravelHardwareMatrix: one physical switching matrix of a Stravel frame
// (kind 1 wideband video, also the redundant path; 2 TDM audio; 3 a monitor
// matrix, with its monitor number 0-3; 4 the virtual matrix) and its
// physical inputs and outputs (owned). The partition documents translate
// between matrix numbers and card positions with it.
//
// Position lookups bisect the lists, so they answer only while the lists
// are sorted by key 2 (card type, slot, port); adding an object marks the
// lists unsorted (sort key -1). Any other key sorts by number.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/families/stravel/PhysicalObject.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CStravelHardwareMatrix : public CObject {
 public:
  static constexpr int kPositionKey = 2;

  CStravelHardwareMatrix() = default;
  CStravelHardwareMatrix(const CStravelHardwareMatrix& other);
  CStravelHardwareMatrix& operator=(const CStravelHardwareMatrix& other);
  ~CStravelHardwareMatrix() override;
  bool operator==(const CStravelHardwareMatrix& other) const;
  bool operator!=(const CStravelHardwareMatrix& other) const { return !(*this == other); }

  int GetId() const { return m_nId; }
  void SetId(int n) { m_nId = n; }
  int GetKind() const { return m_nKind; }
  void SetKind(int n) { m_nKind = n; }
  CString GetName() const { return m_strName; }
  void SetName(LPCTSTR lpsz) { m_strName = lpsz != nullptr ? lpsz : ""; }
  int GetMonitorNumber() const { return m_nMonitorNumber; }
  void SetMonitorNumber(int n) { m_nMonitorNumber = n; }
  int GetSortKey() const { return m_nSortKey; }

  // A copy appended; the lists count as unsorted. Returns its index.
  int AddInput(const CPhysicalObject& input);
  int AddOutput(const CPhysicalObject& output);
  int GetInputCount() const { return static_cast<int>(m_inputs.size()); }
  int GetOutputCount() const { return static_cast<int>(m_outputs.size()); }
  // Null outside the list.
  CPhysicalObject* GetInputAt(int nIndex) const;
  CPhysicalObject* GetOutputAt(int nIndex) const;
  CPhysicalObject* GetInput(int nIndex) const { return GetInputAt(nIndex); }
  CPhysicalObject* GetOutput(int nIndex) const { return GetOutputAt(nIndex); }
  // The number of the object at that position of the key-2 order; -1.
  int FindInputNumber(int nCardType, int nSlot, int nPort) const;
  int FindOutputNumber(int nCardType, int nSlot, int nPort) const;
  int FindInputPhysical(int nCardType, int nSlot, int nPort) const { return FindInputNumber(nCardType, nSlot, nPort); }
  int FindOutputPhysical(int nCardType, int nSlot, int nPort) const {
    return FindOutputNumber(nCardType, nSlot, nPort);
  }
  // Sorts both lists by the key and remembers it.
  void Sort(int nKey);
  void RemoveAllPhysical();

 private:
  using PhysicalList = std::vector<std::unique_ptr<CPhysicalObject>>;
  static int FindNumber(const PhysicalList& list, int nCardType, int nSlot, int nPort);

  int m_nId = -1;
  int m_nKind = -1;
  CString m_strName;
  int m_nMonitorNumber = -1;
  PhysicalList m_inputs;
  PhysicalList m_outputs;
  int m_nSortKey = -1;
};
