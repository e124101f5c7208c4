// CStravelSubmodule: one option submodule of the Stravel module definitions,
// a daughter board that plugs onto some modules ("DX" de-embeds audio on an
// input, "MX" embeds it on an output): its product id (the id a card lists
// among its plug-in options), name, description, direction and the module
// classes it fits.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CStravelSubmodule : public CObject {
 public:
  CStravelSubmodule() = default;
  CStravelSubmodule(const CStravelSubmodule& other);
  CStravelSubmodule& operator=(const CStravelSubmodule& other);
  ~CStravelSubmodule() override;
  bool operator==(const CStravelSubmodule& other) const;
  bool operator!=(const CStravelSubmodule& other) const { return !(*this == other); }

  int GetProductId() const { return m_nProductId; }
  void SetProductId(int n) { m_nProductId = n; }
  CString GetName() const { return m_strName; }
  void SetName(LPCTSTR lpsz) { m_strName = lpsz != nullptr ? lpsz : ""; }
  CString GetDescription() const { return m_strDescription; }
  void SetDescription(LPCTSTR lpsz) { m_strDescription = lpsz != nullptr ? lpsz : ""; }
  int IsInput() const { return m_nInput; }
  void SetInput(int n) { m_nInput = n; }
  int IsOutput() const { return m_nOutput; }
  void SetOutput(int n) { m_nOutput = n; }
  // Appends the class of a definitions text; a text outside the rule adds
  // nothing.
  void AddClassFromText(LPCTSTR lpszText);
  // 1 when the submodule fits the class.
  int FitsClass(int nClass) const;
  void GetClasses(CWordArray& classes) const { classes.Copy(m_classes); }
  void RemoveAllClasses() { m_classes.RemoveAll(); }

 private:
  int m_nProductId = 0;
  CString m_strName;
  CString m_strDescription;
  int m_nInput = 0;
  int m_nOutput = 0;
  CWordArray m_classes;
};
