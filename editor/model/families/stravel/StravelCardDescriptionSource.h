// CStravelCardDescriptionSource: where a Stravel frame finds the modules
// that its cards' classes stand for (name, module number, group and
// physical port counts), from the module definitions beside the editor.
// A frame loaded from an old record derives its card descriptions again
// through the source installed for the program; with none installed the
// cards keep what the record held.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// One module as the definitions describe it.
struct StravelModuleDescription {
  CString strName;
  int nId = 0;
  int nGroup = 0;
  int nInputs = 0;
  int nOutputs = 0;
};

class CStravelCardDescriptionSource {
 public:
  virtual ~CStravelCardDescriptionSource() = default;
  // Reads the definitions; FALSE when they cannot be read.
  virtual BOOL LoadDefinitions() = 0;
  // The module of a card class for the frame kind (nMxFlag 1 for the small
  // frames), TDM flag and card type (0 output, 1 input); FALSE when the
  // definitions have none.
  virtual BOOL FindModuleByTraits(int nClass, int nMxFlag, int nTdm, int nCardType,
                                  StravelModuleDescription& out) const = 0;
  // The output module of a card class that covers two slots.
  virtual BOOL FindDualOutputModule(int nClass, int nMxFlag, StravelModuleDescription& out) const = 0;
};

// The source installed for the program; nullptr when there is none.
CStravelCardDescriptionSource* GetStravelCardDescriptionSource();
// Installs pSource (nullptr: none); returns the one installed before. The
// installer keeps ownership.
CStravelCardDescriptionSource* SetStravelCardDescriptionSource(CStravelCardDescriptionSource* pSource);

// Installs a source for the life of the scope (tests, the program's start).
class CStravelCardDescriptionScope {
 public:
  explicit CStravelCardDescriptionScope(CStravelCardDescriptionSource& source)
      : m_pPrevious(SetStravelCardDescriptionSource(&source)) {}
  ~CStravelCardDescriptionScope() { SetStravelCardDescriptionSource(m_pPrevious); }
  CStravelCardDescriptionScope(const CStravelCardDescriptionScope&) = delete;
  CStravelCardDescriptionScope& operator=(const CStravelCardDescriptionScope&) = delete;

 private:
  CStravelCardDescriptionSource* m_pPrevious;
};
