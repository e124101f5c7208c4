// CStravelXMLComponent: one row of a matrix component's input or output
// list while the partition document is written: the port's numbers (row
// id, scaled level input, scaled id, physical id, signal type, unmapped
// physical id, multiviewer output) and physical type, and the run it may
// stand for: the step of each number between consecutive rows, the
// physical type of the run and how many rows follow the step. Numbers and
// steps are -1 and texts empty until set; the repeat count is 0.
#pragma once

#include <array>

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CStravelXMLComponent : public CObject {
 public:
  // The seven numbers of a row, in the order of its steps.
  enum Number {
    kRowId,
    kScaledLevelInput,
    kScaledId,
    kPhysicalId,
    kSignalType,
    kUnmappedPhysicalId,
    kMultiviewerOut,
    kNumberCount
  };

  CStravelXMLComponent();
  CStravelXMLComponent(const CStravelXMLComponent& other);
  CStravelXMLComponent& operator=(const CStravelXMLComponent& other);
  ~CStravelXMLComponent() override;
  bool operator==(const CStravelXMLComponent& other) const;
  bool operator!=(const CStravelXMLComponent& other) const { return !(*this == other); }

  // Every number, step and text back to unset, the repeat count 0.
  void Reset();
  // The steps and the run's physical type equal the other row's.
  bool IsSameStep(const CStravelXMLComponent& other) const;
  void ResetStep();

  int GetNumber(Number which) const { return m_numbers[which]; }
  void SetNumber(Number which, int n) { m_numbers[which] = n; }
  int GetStep(Number which) const { return m_steps[which]; }
  void SetStep(Number which, int n) { m_steps[which] = n; }
  int GetId() const { return m_numbers[kRowId]; }
  void SetId(int n) { m_numbers[kRowId] = n; }
  int GetScaledLevelInput() const { return m_numbers[kScaledLevelInput]; }
  void SetScaledLevelInput(int n) { m_numbers[kScaledLevelInput] = n; }
  int GetScaledId() const { return m_numbers[kScaledId]; }
  void SetScaledId(int n) { m_numbers[kScaledId] = n; }
  int GetPhysicalId() const { return m_numbers[kPhysicalId]; }
  void SetPhysicalId(int n) { m_numbers[kPhysicalId] = n; }
  int GetSignalType() const { return m_numbers[kSignalType]; }
  void SetSignalType(int n) { m_numbers[kSignalType] = n; }
  int GetUnmappedPhysicalId() const { return m_numbers[kUnmappedPhysicalId]; }
  void SetUnmappedPhysicalId(int n) { m_numbers[kUnmappedPhysicalId] = n; }
  int GetMultiviewerOut() const { return m_numbers[kMultiviewerOut]; }
  void SetMultiviewerOut(int n) { m_numbers[kMultiviewerOut] = n; }
  CString GetPhysType() const { return m_strPhysType; }
  void SetPhysType(LPCTSTR lpsz) { m_strPhysType.Format("%s", lpsz != nullptr ? lpsz : ""); }
  CString GetStepPhysType() const { return m_strStepPhysType; }
  void SetStepPhysType(LPCTSTR lpsz) { m_strStepPhysType.Format("%s", lpsz != nullptr ? lpsz : ""); }
  int GetRepeatCount() const { return m_nRepeatCount; }
  void SetRepeatCount(int n) { m_nRepeatCount = n; }
  void AddRepeat() { ++m_nRepeatCount; }
  void ClearRepeat() { m_nRepeatCount = 0; }

 private:
  std::array<int, kNumberCount> m_numbers{};
  CString m_strPhysType;
  std::array<int, kNumberCount> m_steps{};
  CString m_strStepPhysType;
  int m_nRepeatCount = 0;
};
