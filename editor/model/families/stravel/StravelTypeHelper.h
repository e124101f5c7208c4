// CStravelTypeHelper: conversions between the editor's matrix types (0-11),
// the Stravel card classes and the database's signal types, for one matrix
// type held by the object (7, undetermined, by default). Made on the stack
// for a call or two.
#pragma once

#include "platform/core/String.h"

class CStravelTypeHelper {
 public:
  // The multiviewer's output signal type.
  static constexpr int kMultiviewerSignal = 50;
  static constexpr int kNoSignal = 30;

  CStravelTypeHelper() = default;
  explicit CStravelTypeHelper(int nType) : m_nType(nType) {}
  virtual ~CStravelTypeHelper();

  void SetType(int nType) { m_nType = nType; }
  int GetType() const { return m_nType; }
  // The card class of the held matrix type; 0 for 7 and above 11.
  int GetCardClass() const;
  // The matrix type of a card class; 7 for 0, 6 and 12 and above.
  static int TypeFromCardClass(int nClass);
  // The signal types of the held matrix type's inputs and outputs.
  int GetInputSignalType() const;
  int GetOutputSignalType() const;
  static int InputSignalTypeFromCardClass(int nClass);
  // 50 for the multiviewer class 12.
  static int OutputSignalTypeFromCardClass(int nClass);
  // Matrix types 2 and 6.
  static bool IsAudioType(int nType);
  // Matrix types 4, 5 and 9.
  static bool IsDigitalVideoType(int nType);
  // "Analog Video" ... "PALLASTO"; one space for a class without a name.
  static CString GetCardClassName(int nClass);

 private:
  int m_nType = 7;
};
